/*
 * Loads the small test plugin through os::DynamicLibrary, calls one export by number and one by
 * name, and expects null for exports or files that do not exist.
 */
#include "platform/os/dynamic_library.h"

#include <gtest/gtest.h>

namespace {

using Function = int (*)();

TEST(DynamicLibrary, SymbolsByNameAndByOrdinal) {
    auto library = os::DynamicLibrary::Open(KV_TEST_PLUGIN);
    ASSERT_NE(library, nullptr);
    // Ordinal 7 must reach the plugin's export called ordinal_7.
    auto byOrdinal = reinterpret_cast<Function>(library->Ordinal(7));
    auto byName = reinterpret_cast<Function>(library->Symbol("PluginName"));
    ASSERT_NE(byOrdinal, nullptr);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byOrdinal(), 7);
    EXPECT_EQ(byName(), 42);
    EXPECT_EQ(library->Ordinal(8), nullptr);
    EXPECT_EQ(library->Symbol("Missing"), nullptr);
}

TEST(DynamicLibrary, MissingLibraryIsNoLibrary) {
    EXPECT_EQ(os::DynamicLibrary::Open("/nonexistent/RIVIR.so"), nullptr);
}

}  // namespace
