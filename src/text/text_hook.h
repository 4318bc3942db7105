#pragma once
// The text hook for players who read with a dictionary or a translator: each message, once it
// has been shown to its end, goes out as UTF-8 to standard output or the clipboard.

#include <optional>
#include <string_view>

enum class TextHookMode { Off, Stdout, Clipboard };

// "stdout" or "clipboard"; nothing for any other name.
std::optional<TextHookMode> ParseTextHookMode(std::string_view name);
void SetTextHookMode(TextHookMode mode);

// Hands the message to the hook once its last character has been drawn (the player reads it
// while the message still waits for the click at its end), at most once per message; the
// message step calls it after every drawing step.
void PublishShownMessage();
