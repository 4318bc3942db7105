#pragma once
// The compiled configuration "ksbin\kscfg.kbn": game screen size, title, the extension
// priorities, threaded frames, debug and sound mode, the window's frame; then the texture size.

#include <cstdint>
#include <vector>

// 0 ok; 1 invalid (reported: 901020 size or threaded-frames value out of range, 901000 title
// longer than 128 bytes, 901040 a file too short for its fields); -1 missing or unreadable
// (reported by the lookup: 104060, 104010, 901040).
int ReadCompiledConfig();
// The same checks and settings from the file's bytes (0 or 1).
int ApplyCompiledConfig(const std::vector<uint8_t>& file);

// The smallest of 256, 512, 1024, 2048 that holds `size`, else 4096.
int32_t TextureSizeFor(int32_t size);
