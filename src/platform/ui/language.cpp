/*
 * Stores the current language and derives one from environment variables. LanguageOfProcess reads
 * the variables and leaves the decision to LanguageOfEnvironment; neither stores the result, which
 * takes a call to SetLanguage.
 */
#include "platform/ui/language.h"

#include <string>

#include "platform/os/environment.h"
#include "platform/ui/state.h"

namespace ui {
namespace {

// substr stops at the end of a shorter text, so "ja" against "ja_" compares unequal and reads
// nothing out of range.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// "ja", "ja_JP", "ja_JP.UTF-8", "ja_JP@..." are Japanese; "jam" (Jamaican Creole) is not.
bool IsJapaneseLocale(std::string_view locale) {
    return locale == "ja" || StartsWith(locale, "ja_") || StartsWith(locale, "ja.") || StartsWith(locale, "ja@");
}

bool IsNeutralLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || StartsWith(locale, "C.") || StartsWith(locale, "C@");
}

}  // namespace

void SetLanguage(Language language) { g_Language = language; }

Language CurrentLanguage() { return g_Language; }

Language LanguageOfEnvironment(const LocaleVariables& v) {
    if (v.mKavoriLang == "en") return Language::English;
    if (v.mKavoriLang == "ja") return Language::Japanese;
    for (const std::optional<std::string_view>& locale : {v.mAll, v.mMessages, v.mLang}) {
        // An empty LC_ALL is passed over, but LC_ALL=C decides for Japanese even when LANG is
        // fr_FR.
        if (!locale || locale->empty()) continue;
        return IsJapaneseLocale(*locale) || IsNeutralLocale(*locale) ? Language::Japanese : Language::English;
    }
    return Language::Japanese;
}

Language LanguageOfProcess() {
    std::optional<std::string> kavori = os::EnvironmentValue("KAVORI_LANG"), all = os::EnvironmentValue("LC_ALL"),
                               messages = os::EnvironmentValue("LC_MESSAGES"), lang = os::EnvironmentValue("LANG");
    // The parameter has to be a reference: the views point into the four local strings, and a copy
    // would be gone on return.
    auto view = [](const std::optional<std::string>& s) {
        return s ? std::optional<std::string_view>(*s) : std::nullopt;
    };
    return LanguageOfEnvironment({view(kavori), view(all), view(messages), view(lang)});
}

}  // namespace ui
