#pragma once
// Registry reads on a desktop that has no registry: a text store "registry.ini" in the engine's
// configuration folder ($XDG_CONFIG_HOME/kavori, else ~/.config/kavori), written by the player
// or an installer and only ever read by the engine. "[ROOT\subkey]" starts a key, "name=value"
// lines give its values, "@" names the key's default value; the file is UTF-8.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace os {

// Key path ("HKEY_CURRENT_USER\Software\X") -> value name -> value, all UTF-8. Key paths and
// value names are kept folded to ASCII lower case, since the registry ignores their case.
struct RegistryStore {
    std::map<std::string, std::map<std::string, std::string>> mKeys;
};

// Reads a store's text. Blank lines and lines starting with ";" or "#" are skipped; a damaged
// line (no "=", no name, a value outside any key, a key line without its "]") is skipped too,
// and the values after a damaged key line belong to no key until the next good one. A name given
// twice in a key keeps its last value; a key given twice gathers the values of both.
RegistryStore ParseRegistryStore(std::string_view utf8);

// The value of `name` ("" or "@": the default value) under the key path; none when absent.
const std::string* FindRegistryValue(const RegistryStore& store, std::string_view keyPath, std::string_view name);

// The value of `name` under the key `subkey` of the root `root` ("HKEY_CURRENT_USER"), texts in
// Shift-JIS; none when the store, the key or the value is missing.
std::optional<std::string> ReadRegistryValue(std::string_view root, std::string_view subkey, std::string_view name);

}  // namespace os
