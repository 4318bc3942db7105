#include "commands/registry_command.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/kbn_layout.h"
#include "common/sjis.h"
#include "platform/os/registry_store.h"
#include "script/argument_fetch.h"
#include "script/current_command.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlotRegistryRead = 76;
// The value is read into a buffer of this size, its terminator included; a longer value does
// not fit and reads as a failed query.
constexpr size_t kValueBufferSize = 1024;

constexpr std::array<std::string_view, 7> kRoots = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

std::string WithBackslashes(std::string_view path) {
    std::string result(path);
    for (size_t i = 0; i < result.size(); i += SjisCharLength(result, i))
        if (result[i] == '/') result[i] = '\\';
    return result;
}

// The root named at the start of the path, the prefix and its backslash removed from `path`.
std::optional<std::string_view> TakeRoot(std::string& path) {
    for (std::string_view root : kRoots) {
        if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '\\') {
            path.erase(0, root.size() + 1);
            return root;
        }
    }
    return std::nullopt;
}

}  // namespace

int8_t RegistryReadCommand() {
    if (FetchArguments(kSlotRegistryRead) != 0) return -1;
    std::string subkey = WithBackslashes(ArgString(0));
    std::optional<std::string_view> root = TakeRoot(subkey);
    if (!root) return 0;
    ArgumentTarget target = ArgTarget(2);
    std::optional<std::string> value = os::ReadRegistryValue(*root, subkey, ArgString(1));
    if (!value || value->size() >= kValueBufferSize) {
        WriteEmptyTarget(target);
        return 0;
    }
    if (VariableType(target.mVariable) == kbn::kTypeString)
        WriteString(target.mVariable, target.mElement, value->data(), value->size());
    return 0;
}
