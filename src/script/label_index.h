#pragma once
// Labels by name: the label file "ksbin\ksl.kbn" and the MurmurHash2 index over it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct LabelEntry {
    std::string mName;
    uint32_t mHash;
    int32_t mCommandIndex;
    uint16_t mScript;
    uint8_t mBlockDepth;
    uint8_t mLoopDepth;
};

// Reads the label file: 0 ok, -1 failed (reported).
int LoadLabelFile();
// From file bytes: 0 ok, -1 damaged (901040).
int ParseLabelFile(const std::vector<uint8_t>& file);

// The index of the label with that name, or -1.
int32_t FindLabel(const char* name, size_t length);
// The entry of a label index, or null outside the table.
const LabelEntry* LabelAt(int32_t index);
uint32_t LabelCount();
