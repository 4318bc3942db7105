/*
 * Checks the fixed version code and holds processor and memory figures to loose bounds that suit
 * different test machines.
 */
#include "platform/os/system.h"

#include <gtest/gtest.h>

namespace {

TEST(System, ModernVersionCodeAndPlausibleMachine) {
    EXPECT_EQ(os::OsVersionCode(), 255);
    EXPECT_GE(os::ProcessorCount(), 1);
    uint64_t total = os::PhysicalMemoryBytes();
    EXPECT_GT(total, 16u * 1024 * 1024);
    EXPECT_GT(os::AvailableMemoryBytes(), 0u);
    EXPECT_LE(os::AvailableMemoryBytes(), total);
}

}  // namespace
