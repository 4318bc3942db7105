#pragma once
// The GLSL sources of the pipeline: one vertex program for every pre-transformed quad, the
// fixed-function stages as one fragment program, and the built-in effect's four passes.
// The version line is added for the context (GLSL 3.30 core or GLSL ES 3.00).

#include <cstddef>

namespace gpu {

extern const char* const kVertexProgram;
extern const char* const kStageProgram;
// Pass 0 cross-fade, 1 rule transition, 2 sharpened bilinear, 3 bicubic.
extern const char* const kPassPrograms[4];
inline constexpr size_t kPassCount = 4;

}  // namespace gpu
