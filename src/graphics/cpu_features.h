#pragma once
// The processor features that steer the primitive tier. SSE and SSE2 are the engine's own
// choice; AVX2 (with the system's support for its registers) selects the wider form of the
// vector tier, which gives the same bytes.

#include <cstdint>

struct CpuFeatures {
    uint8_t mSse = 0;
    uint8_t mSse2 = 0;
    uint8_t mAvx2 = 0;
};

CpuFeatures DetectCpuFeatures();
