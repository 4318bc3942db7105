#pragma once
// The engine's verdict on a set of compiled data files: each file is handed to the engine's
// own loader (error table, command table, script set and list, variables and their start-up
// values, labels, configuration, every compiled script) in the order of the engine's start-up,
// and what the engine reports is collected.

#include <string>
#include <vector>

#include "kbnwrite/compiled_data.h"

namespace ksdump {
using namespace kbnwrite;

struct EngineReport {
    int mNumber;
    std::string mText;  // UTF-8
};

// True when the engine loads every file without a report; `reports` holds what it said.
bool CheckWithEngine(const CompiledData& data, std::vector<EngineReport>& reports);

// The compiled data files of GAME_DIR/ksbin (loose files), for CheckWithEngine.
bool ReadCompiledFolder(const std::string& gameDir, CompiledData& out, std::string& error);

}  // namespace ksdump
