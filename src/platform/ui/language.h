#pragma once
// The language of the engine's own texts: its boxes, dialog buttons, reports and windows. The
// engine's texts are Japanese; a player whose desktop speaks another language gets English
// beside them (texts) or instead of them (captions, buttons, labels). The game's own texts are
// never changed. The shell sets the language at start-up from the environment; until then, and
// in tests, it is Japanese.

#include <optional>
#include <string_view>

namespace ui {

enum class Language : unsigned char { Japanese, English };

void SetLanguage(Language language);
Language CurrentLanguage();
inline bool EnglishShown() { return CurrentLanguage() == Language::English; }
// One of two texts of the engine's own windows: the English one when English is shown.
inline std::string_view InPlayersLanguage(std::string_view japanese, std::string_view english) {
    return EnglishShown() ? english : japanese;
}

// The language the environment asks for: KAVORI_LANG ("ja" or "en", else ignored) first, then
// the first locale variable that is set and not empty, LC_ALL, LC_MESSAGES, LANG, as POSIX
// orders them. A locale of Japanese ("ja", "ja_JP.UTF-8"), the C or POSIX locale and no locale
// at all keep Japanese, the engine's own language; any other locale gives English.
struct LocaleVariables {
    std::optional<std::string_view> mKavoriLang, mAll, mMessages, mLang;
};
Language LanguageOfEnvironment(const LocaleVariables& variables);
// The same with the process's environment.
Language LanguageOfProcess();

}  // namespace ui
