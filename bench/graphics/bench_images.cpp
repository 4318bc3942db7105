/*
 * Makes repeatable test pictures for the graphics benchmarks and prepares the blend tables and
 * primitive tier they run with. A picture depends only on its alpha form and seed, so separate
 * runs measure the same pixels.
 */
#include "bench_images.h"

#include <cmath>

#include "graphics/graphics_startup.h"

std::vector<uint8_t> BenchPicture(AlphaContent alpha, uint32_t seed) {
    std::vector<uint8_t> p(static_cast<size_t>(kBenchWidth) * kBenchHeight * 4);
    uint32_t noise = seed * 2654435761u + 1;
    for (int32_t y = 0; y < kBenchHeight; ++y)
        for (int32_t x = 0; x < kBenchWidth; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            uint8_t* px = p.data() + (static_cast<size_t>(y) * kBenchWidth + static_cast<size_t>(x)) * 4;
            const double fx = x / 240.0 + seed, fy = y / 180.0;
            // The wave spans 28 to 228 and the noise adds at most 15, so the sum stays within a
            // byte and never wraps.
            px[0] = static_cast<uint8_t>(128 + 100 * std::sin(fx + fy) + (noise & 15));
            px[1] = static_cast<uint8_t>(128 + 100 * std::sin(fx * 0.7 - fy * 1.3) + ((noise >> 4) & 15));
            px[2] = static_cast<uint8_t>(128 + 100 * std::cos(fx * 1.9 + fy * 0.4) + ((noise >> 8) & 15));
            uint8_t a = 255;
            if (alpha == AlphaContent::kVarying) {
                a = static_cast<uint8_t>((x + y * 3) & 255);
            } else if (alpha == AlphaContent::kSprite) {
                // Blobs: transparent outside, opaque inside, soft edges between.
                const double d = std::sin(x / 97.0) * std::cos(y / 61.0);
                // The soft edge maps 0 to 0.5 onto 0 to 255: a d of 0.25 gives 127.
                a = d < 0 ? 0 : (d > 0.5 ? 255 : static_cast<uint8_t>(d * 510));
            }
            px[3] = a;
        }
    return p;
}

void SetUpGraphicsForBench() {
    SelectPrimitiveTier();
    BuildBlendTables();
}
