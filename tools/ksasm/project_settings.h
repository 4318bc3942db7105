#pragma once
// The keys of the "project" statement and how each fills the compiled configuration.

#include <cstdint>
#include <string>
#include <string_view>

#include "kbnwrite/config_file.h"

namespace ksasm {
using namespace kbnwrite;

struct ProjectValue {
    bool mIsText = false;
    int64_t mInt = 0;
    std::string mText;  // Shift-JIS
};

// Applies one key; false with a message for an unknown key or a value of the wrong kind.
bool ApplyProjectSetting(std::string_view key, const ProjectValue& value, ConfigData& config,
                         int32_t& publishedCount, std::string& error);

}  // namespace ksasm
