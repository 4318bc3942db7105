#pragma once
// The English forms of the engine's own texts, looked up by their Japanese text (UTF-8) as it
// stands in the code: message box texts and captions, button labels, the built-in error texts.
// Each English text takes the same printf placeholders in the same order as its Japanese one.
// A text that the table does not hold (a game's own text) has no English form.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct EnglishText {
    std::string_view mJapanese, mEnglish;
};
std::span<const EnglishText> EnglishTexts();

std::optional<std::string_view> EnglishFor(std::string_view japaneseUtf8);
// The Japanese forms an English text stands for (a button's label, for answers that name it
// in Japanese).
std::vector<std::string_view> JapaneseFor(std::string_view englishUtf8);

// A caption or a label (Shift-JIS) as the player's language shows it: its English form instead
// of the Japanese when English is shown and the table holds it, else as it is.
std::string EngineCaption(std::string_view sjis);
// (A text is shown with its English form after it: core's EngineText, which fills both forms'
// placeholders.)
// The label a button shows (UTF-8): English instead where the table holds it.
std::string ButtonLabel(std::string_view japaneseUtf8);

}  // namespace ui
