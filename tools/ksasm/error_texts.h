#pragma once
// The texts of "ksbin\kse.kbn": one Japanese text for every error number the engine reports
// without a built-in text, its placeholders in the order the engine passes its arguments.

#include <cstdint>
#include <string>

#include "kbnwrite/error_table_file.h"

namespace ksasm {
using namespace kbnwrite;

struct ErrorTextSource {
    int32_t mNumber;
    const char* mUtf8;
};

// The texts as written in the source (UTF-8), in ascending order of number.
const ErrorTextSource* ErrorTextSources(size_t& count);

// The table in Shift-JIS. False with a message when a text cannot be converted.
bool BuildErrorTable(ErrorTableData& out, std::string& error);

}  // namespace ksasm
