#pragma once
// PNG files of BGRA pictures for the golden tests (libpng).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int32_t mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mBgra;
};

bool WritePng(const std::string& path, const Picture& picture);
bool ReadPng(const std::string& path, Picture& picture);

// Compares `picture` byte for byte with the golden file tests/golden/text/NAME.png. With
// KAVORI_UPDATE_GOLDEN=1 in the environment the golden file is written instead (and the
// test fails, so that a new picture is always looked at before it is committed).
testing::AssertionResult MatchesGolden(const std::string& name, const Picture& picture);
