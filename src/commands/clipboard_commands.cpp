#include "commands/clipboard_commands.h"

#include <optional>

#include "commands/registry_command.h"
#include "common/sjis.h"
#include "platform/os/clipboard.h"
#include "script/argument_fetch.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlotClipboardSet = 5;
constexpr uint32_t kSlotClipboardGet = 6;
constexpr uint32_t kSlotRegistryRead = 76;
constexpr size_t kClipboardReadLimit = 1024;

}  // namespace

std::string ClipboardTextForScript(std::string_view sjis) {
    std::string text;
    // The limit bounds where a character starts, not where it ends: a lead byte at index 1023
    // still takes byte 1024, giving up to 1025 bytes.
    size_t limit = sjis.size() < kClipboardReadLimit ? sjis.size() : kClipboardReadLimit;
    for (size_t i = 0; i < limit;) {
        // Unsigned, because a half-width katakana byte such as 0xB1 would be negative as a signed
        // char and fail the test against 31.
        auto byte = static_cast<uint8_t>(sjis[i]);
        // Tested first so that a trail byte is consumed with its lead byte and not read as a
        // character of its own.
        if (IsSjisLeadByte(byte)) {
            // A lead byte that ends the text has no trail byte to take; it is not half copied.
            if (i + 1 < sjis.size()) text.append(sjis.substr(i, 2));
            i += 2;
            continue;
        }
        if (byte > 31) text.push_back(static_cast<char>(byte));
        ++i;
    }
    return text;
}

int8_t ClipboardSetCommand() {
    if (FetchArguments(kSlotClipboardSet) != 0) return -1;
    if (ArgGiven(0) == 0 || ArgGiven(1) == 0) return 0;
    os::SetClipboardText(ArgString(1));
    return 0;
}

int8_t ClipboardGetCommand() {
    if (FetchArguments(kSlotClipboardGet) != 0) return -1;
    if (ArgGiven(0) == 0) return 0;
    std::optional<std::string> clipboard = os::GetClipboardText();
    // No text on the clipboard: the thread yields for this pass, and nothing is reported.
    if (!clipboard) return -1;
    std::string text = ClipboardTextForScript(*clipboard);
    ArgumentTarget target = ArgTarget(1);
    WriteString(target.mVariable, target.mElement, text.data(), text.size());
    return 0;
}
