#pragma once
// Layer tests run small games (the command fixture's ksasm games) with the layer tree, the
// layer commands and the blend tables installed, and images given as memory files.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../commands/game_fixture.h"
#include "graphics/layers/layer.h"

struct ObjectNode;

// A pixel as the engine stores it: B, G, R, A from the low byte up.
constexpr uint32_t Bgra(uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    return static_cast<uint32_t>(b) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(r) << 16 |
           static_cast<uint32_t>(a) << 24;
}

using PixelSource = std::function<uint32_t(int32_t x, int32_t y)>;

// A BMP file of width x height pixels: 32-bit (the pixels' alpha kept, so the layer has alpha)
// or 24-bit (opaque).
std::vector<uint8_t> BmpFile(int32_t width, int32_t height, const PixelSource& pixel, bool withAlpha);

class LayerFixture : public GameFixture {
protected:
    void StartSubsystems() override;
    void TearDown() override;

    // An image file the game can load by `name` (e.g. "bg.bmp").
    void AddImage(const std::string& name, int32_t width, int32_t height, const PixelSource& pixel,
                  bool withAlpha = false);
    // Frames as the engine runs them up to composition: script passes, then the pending layer
    // state, until the game ends or `frames` have run. What was printed is kept in Output().
    void Frames(int frames = 100);
    // LoadBody (the body ends with END_PROGRAM), `prepare` (images, switches), then Frames; the
    // numbers reported.
    std::vector<int32_t> Game(const std::string& body, const std::function<void()>& prepare = {},
                              const std::string& declarations = {});
    const std::string& Output() const { return mOutput; }

    // The node and record of a resolved path ("W0/bg.0", "W0/g" for a group), or null.
    static ObjectNode* NodeAt(const std::string& path, bool group = false);
    static Layer* LayerAt(const std::string& path, bool group = false);
    // W0's record, its pending state applied and composed as a frame would.
    static Layer& ComposeScreen();
    static uint32_t PixelOf(const Layer& layer, int32_t x, int32_t y);

private:
    std::string mOutput;
};
