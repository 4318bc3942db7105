#pragma once
// Shared set-up of the graphics tests: the lookup tables built once, the plain tier installed,
// clean reports and headless message boxes; the tables of every vector width; and the byte and
// file helpers of the image tests.

#include <gtest/gtest.h>

#include <vector>

#include "graphics/primitive_table.h"
#include "image_test_files.h"

class GraphicsTest : public testing::Test {
public:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
};

// The tables every vector width of this processor provides, with a name for messages.
struct NamedTable {
    const char* mName;
    const PrimitiveTable* mTable;
};
std::vector<NamedTable> VectorTables();
