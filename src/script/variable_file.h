#pragma once
// The variable file "ksbin\ksv.kbn": the declarations the engine applies at start-up (global
// scopes) and whenever a script is loaded (that script's local variables). The file is kept
// for the run; its records are checked once when it is read.

#include <array>
#include <cstdint>
#include <vector>

#include "common/kbn_layout.h"

// One record of the variable file, checked and decoded when the file is read.
struct VariableRecord {
    int8_t mScope;
    uint8_t mCategory;
    uint16_t mScript;
    uint16_t mNumber;
    uint8_t mType;
    uint8_t mDimCount;
    std::array<int32_t, kbn::kMaxDimensions> mDims;
    int64_t mInt;
    double mReal;
    uint32_t mExprOffset;  // type 3: the initial value's expression in the kept file
    uint16_t mExprLength;
};

// Reads the variable file: 0 ok, -1 failed (reported).
int LoadVariableFile();
// From file bytes: 0 ok, -1 damaged (901040).
int ParseVariableFile(std::vector<uint8_t> file);

// Applies the records of the start-up pass (scriptNumber -1: scopes 1 and 3) or of one
// script's local variables (scope 2). 0 ok, -1 failed (reported; 900070 for a variable number
// outside the store).
int InitVariables(int32_t scriptNumber);
// Declares one record's variable with its shape and initial value (also the variable reset of
// ARRAY). 0 ok, -1 failed (reported).
int DeclareFromRecord(const VariableRecord& record);
