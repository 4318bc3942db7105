// registry.ini on arbitrary bytes: parsed as REGISTRY_READ parses it, then every value it
// holds is found again by its key and name (in another case of ASCII letters too), and the
// first line's text is looked up as a key and a name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/os/registry_store.h"

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const os::RegistryStore store = os::ParseRegistryStore(text);
    for (const auto& [key, values] : store.mKeys) {
        for (const auto& [name, value] : values) {
            const std::string* found = os::FindRegistryValue(store, Upper(key), Upper(name));
            if (found == nullptr || *found != value) std::abort();
        }
    }
    const std::string_view first = text.substr(0, text.find('\n'));
    os::FindRegistryValue(store, first, first);
    os::FindRegistryValue(store, first, "");
    return 0;
}
