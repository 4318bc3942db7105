// kscfg.dat and kssfs.dat on arbitrary bytes: the words read as the engine reads them (the
// first 128 bytes, a short file's rest 0), applied as user settings, and the save-folder mode
// turned into a folder as SelectSaveFolder does, also under the name of a game played through
// a shared engine.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "common/settings_layout.h"
#include "config/save_folder.h"
#include "config/state.h"
#include "config/user_settings.h"
#include "core/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetConfigState();
    const settings::Words words =
        settings::DecodeWords(std::span<const uint8_t>(data, std::min(size, settings::kFileBytes)));
    ApplyUserSettings(words);
    const int32_t mode = words[21] >= 0 && words[21] <= 3 ? words[21] : 0;
    const std::string_view title(reinterpret_cast<const char*>(data), size < 40 ? size : 40);
    const std::string folder = SaveFolderFor(mode, "C:\\data", "C:\\docs", SharedEngineGameName(title, "/games/x"));
    if (folder.empty() || folder.back() != '\\') std::abort();
    return 0;
}
