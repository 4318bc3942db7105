#pragma once
// The frame the display benchmarks draw: W0 at 1920 x 1080 with eight full-screen layers, an
// opaque background and seven layers with per-pixel alpha at opacity 200.

#include <cstdint>

struct ObjectNode;

// W0 with the eight layers (keys 1 to 8), on a fresh layer tree.
ObjectNode* BuildFrame();

// The worker pool for one benchmark's lifetime.
class Workers {
public:
    explicit Workers(int32_t count);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
};
