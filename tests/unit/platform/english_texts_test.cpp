// The language of the engine's own texts and their English forms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/english_texts.h"
#include "platform/ui/language.h"
#include "platform/ui/message_box.h"
#include "platform/ui/state.h"

namespace {

using ui::Language;

// The four variables stand in order of precedence, and a value that doesn't count passes the
// choice on to the next: "klingon" is skipped, so en_US decides and the result is English. When
// nothing is set, the answer is Japanese.
TEST(Language, JapaneseForJapaneseAndNeutralLocalesEnglishForOthers) {
    struct Case {
        const char *mKavoriLang, *mAll, *mMessages, *mLang;  // null: not set
        Language mLanguage;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, Language::Japanese},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, nullptr, nullptr, "C.UTF-8", Language::Japanese},
        {nullptr, nullptr, nullptr, "POSIX", Language::Japanese},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {nullptr, nullptr, nullptr, "jam_JM", Language::English},  // not Japanese for starting with "ja"
        {nullptr, nullptr, "fr_FR.UTF-8", "ja_JP.UTF-8", Language::English},  // LC_MESSAGES before LANG
        {nullptr, "ja_JP.UTF-8", "fr_FR.UTF-8", nullptr, Language::Japanese},  // LC_ALL before all
        {nullptr, "", nullptr, "en_GB.UTF-8", Language::English},  // an empty variable counts as unset
        {"en", nullptr, nullptr, "ja_JP.UTF-8", Language::English},
        {"ja", nullptr, nullptr, "en_US.UTF-8", Language::Japanese},
        {"klingon", nullptr, nullptr, "en_US.UTF-8", Language::English},  // an unknown choice is ignored
    };
    // Only null becomes "not set". The empty LC_ALL is passed on as a set but empty value, so
    // skipping it is left to LanguageOfEnvironment.
    auto value = [](const char* v) { return v != nullptr ? std::optional<std::string_view>(v) : std::nullopt; };
    for (const Case& c : cases) {
        ui::LocaleVariables variables{value(c.mKavoriLang), value(c.mAll), value(c.mMessages), value(c.mLang)};
        EXPECT_EQ(ui::LanguageOfEnvironment(variables), c.mLanguage) << (c.mLang ? c.mLang : "-");
    }
}

// The printf conversions of a text, in order ("%s", "%d", "%%" ...).
std::vector<std::string> Placeholders(std::string_view text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // Skips flags, width, precision and "l" up to the conversion letter, so "%-5d" and "%ld"
        // are taken whole. Other length letters end the scan: "%zu" is recorded as "%z". A space
        // counts as a flag, so "100% sure" yields "% s".
        size_t end = i + 1;
        while (end < text.size() && std::string_view("0123456789.-+ #l").find(text[end]) != std::string_view::npos) ++end;
        // For a lone "%" at the end of the text, substr stops at the end and records just "%".
        found.emplace_back(text.substr(i, end + 1 - i));
        // Continues after the conversion, so the second sign of "%%" doesn't start another one.
        i = end;
    }
    return found;
}

TEST(EnglishTexts, EveryFormTakesTheSamePlaceholdersAndKeepsItsBreaks) {
    std::vector<std::string_view> seen;
    for (const ui::EnglishText& text : ui::EnglishTexts()) {
        SCOPED_TRACE(std::string(text.mJapanese));
        // The order matters as much as the number: the same arguments are formatted with either
        // text, and a swapped "%s" and "%d" would read them as the wrong types.
        EXPECT_EQ(Placeholders(text.mEnglish), Placeholders(text.mJapanese));
        EXPECT_FALSE(text.mEnglish.empty());
        // A text that starts the report's body with breaks keeps them.
        EXPECT_EQ(text.mJapanese.ends_with("\n\n"), text.mEnglish.ends_with("\n\n"));
        // The Japanese text identifies an entry, so a second entry with the same text would leave
        // its English form ambiguous.
        for (std::string_view earlier : seen) EXPECT_NE(earlier, text.mJapanese);
        seen.push_back(text.mJapanese);
    }
}

// Language, headless mode and queued answers are state shared by the whole process, so it is reset
// on both sides of a test to keep one from leaking into the next.
class EnglishBoxTest : public testing::Test {
protected:
    void SetUp() override {
        ui::ResetUiState();
        ui::SetHeadless(true);
    }
    void TearDown() override { ui::ResetUiState(); }
};

TEST_F(EnglishBoxTest, ButtonsShowInEnglishAndAnswerToEitherLanguage) {
    ui::SetLanguage(Language::English);
    EXPECT_EQ(ui::EngineCaption("\x83\x47\x83\x89\x81\x5b"), "Error");  // "エラー" in Shift-JIS
    EXPECT_EQ(ui::EngineCaption("my game"), "my game");                 // not the engine's: as it is
    // Queued answers are used up one per box, in order: the Japanese caption picks No in an
    // English box, and "yes" matches Yes despite its small letter.
    ui::QueueAnswer("いいえ");
    ui::QueueAnswer("yes");
    // A headless box prints its buttons and its answer to standard error, so the capture has to
    // begin before the boxes.
    testing::internal::CaptureStderr();
    int first = ui::MessageBox("t", "?", ui::kMbYesNoCancel);
    int second = ui::MessageBox("t", "?", ui::kMbYesNoCancel);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, ui::kIdNo);
    EXPECT_EQ(second, ui::kIdYes);
    // The brackets stay around Yes although No was answered, so they don't mark the answer.
    EXPECT_NE(printed.find("buttons: [Yes] No Cancel\nanswer: No\n"), std::string::npos) << printed;
    ui::SetLanguage(Language::Japanese);
    testing::internal::CaptureStderr();
    // Both queued answers are spent by now; only the printed captions count here, and the result
    // is ignored.
    ui::MessageBox("t", "?", ui::kMbYesNo);
    printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("buttons: [はい(Y)] いいえ(N)\n"), std::string::npos) << printed;
}

}  // namespace
