#pragma once
// Display tests: a headless desktop with the main window open and shown, its screen layer W0
// made by the layer tree, the client as large as the display size.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct Layer;
struct WindowRecord;

class DisplayFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game screen and the size it is shown at in the main window.
    void Start(int32_t gameWidth, int32_t gameHeight, int32_t displayWidth, int32_t displayHeight);
    static WindowRecord& Main();
    static Layer& Screen();
    // What the main window's client area shows (B, G, R, A rows).
    static std::vector<uint8_t> Shown(int& width, int& height);
};

// Deterministic bytes.
std::vector<uint8_t> NoiseBytes(size_t count, uint32_t seed);
// Fills a layer's pixels with noise; the spare row and pixel stay as they are.
void FillWithNoise(Layer& layer, uint32_t seed);
