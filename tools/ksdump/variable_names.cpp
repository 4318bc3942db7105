/*
 * Turns variable numbers into names through a table filled once from system.kss; a number below
 * 1000 that has no name there becomes "sys" plus the number.
 */
#include "variable_names.h"

#include <mutex>
#include <sstream>
#include <vector>

#include "ksasm/assembler.h"

namespace ksdump {
using namespace ksasm;

namespace {

const std::vector<std::string>& SystemNames() {
    static std::once_flag once;
    static std::vector<std::string>* names = nullptr;
    std::call_once(once, [] {
        names = new std::vector<std::string>(1000);
        std::string text;
        if (!FindBuiltinInclude("system.kss", text)) return;
        std::istringstream lines(text);
        std::string word, type, name;
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            // Accepts lines of the form sysvar, number, type, name. An array suffix is cut off, so
            // flags[8] is stored as flags.
            if (!(fields >> word >> number >> type >> name) || word != "sysvar" || number < 0 || number >= 1000) continue;
            (*names)[static_cast<size_t>(number)] = name.substr(0, name.find('['));
        }
    });
    return *names;
}

}  // namespace

std::string VariableName(uint16_t number) {
    // The range test must come first, since the table ends at 999; 1000 gives var1000.
    if (number < 1000 && !SystemNames()[number].empty()) return SystemNames()[number];
    return (number < 1000 ? "sys" : "var") + std::to_string(number);
}

}  // namespace ksdump
