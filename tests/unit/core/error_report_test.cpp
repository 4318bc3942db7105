/*
 * Tests how an error number becomes the text that is recorded, printed and shown. Texts come from
 * the engine's built-in list first, then from a table loaded from the game's file, and last from a
 * fixed fallback. A report may put the script's file and line in front, taken from a source
 * function that the fixture registers. Headless mode sends the message box to stderr, which the
 * tests capture, while ReportedErrors() keeps the final texts. A second fixture repeats this with
 * English as the language.
 */
#include "core/error_report.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "core/state.h"
#include "platform/ui/language.h"
#include "platform/ui/message_box.h"

namespace {

// Builds a table file: a 16-byte header with the entry count at byte 8, then for each entry a
// little-endian 32-bit number and a NUL-terminated text. Just the low byte of the count is
// written, so a test can pass at most 255 entries.
std::vector<uint8_t> ErrorTableFile(const std::vector<std::pair<int32_t, std::string>>& entries) {
    std::vector<uint8_t> file(16, 0);
    file[8] = static_cast<uint8_t>(entries.size());
    for (const auto& [number, text] : entries) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(static_cast<uint32_t>(number) >> (8 * i)));
        file.insert(file.end(), text.begin(), text.end());
        file.push_back(0);
    }
    return file;
}

// Goes on one character after each match, so overlapping matches count too.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A global, because the location source is a plain function and can't see the fixture's members.
bool g_HasLocation = false;
bool TestLocation(std::string& file, int32_t& line) {
    // Returning false stands for no running script; the outputs then stay untouched.
    if (!g_HasLocation) return false;
    file = "scene01.kss";
    line = 42;
    return true;
}

class ErrorReportTest : public testing::Test {
protected:
    void SetUp() override {
        ResetShellState();
        ResetErrorReportState();
        ui::SetHeadless(true);
        g_HasLocation = false;
        // The source stays registered beyond a single test, so TearDown() takes it out again.
        SetErrorLocationSource(TestLocation);
    }
    void TearDown() override { SetErrorLocationSource(nullptr); }
};

TEST_F(ErrorReportTest, BuiltInTextNamesTheFileAndWinsOverTheTable) {
    testing::internal::CaptureStderr();
    ReportErrorF(104060, true, {"ksbin\\kse.kbn"});
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(ReportedErrors().size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(ReportedErrors()[0].mText), "[ksbin\\kse.kbn]ファイルが\n存在しません。");
    EXPECT_NE(err.find("104060"), std::string::npos);
    // The second argument of the report asks the engine to quit.
    EXPECT_TRUE(g_QuitRequested);

    ASSERT_TRUE(SetErrorTableFromFile(ErrorTableFile({{104060, "table text"}, {120000, "from the table %d"}})));
    // The table has its own text for 104060, but the built-in one wins. The lookup gives the raw
    // format with %s still in it; filling is left to the report.
    EXPECT_EQ(Cp932ToUtf8(LookupErrorText(104060)), "[%s]ファイルが\n存在しません。");
    EXPECT_EQ(LookupErrorText(120000), "from the table %d");
}

TEST_F(ErrorReportTest, FirstTableEntryWinsAndUnknownNumbersFallBack) {
    ASSERT_TRUE(SetErrorTableFromFile(ErrorTableFile({{120000, "first"}, {120000, "second"}})));
    EXPECT_EQ(LookupErrorText(120000), "first");
    EXPECT_EQ(Cp932ToUtf8(LookupErrorText(123456)),
              "[内部エラー]\n\nエラー文字列の指定ミスです。\nシステム開発者までお問い合わせください。");
}

TEST_F(ErrorReportTest, DamagedTablesAreRefused) {
    std::vector<uint8_t> file = ErrorTableFile({{120000, "text"}});
    // Without its NUL the last text would run past the end of the file.
    file.pop_back();  // the last text loses its terminator
    EXPECT_FALSE(SetErrorTableFromFile(file));
    std::vector<uint8_t> huge = ErrorTableFile({});
    // Byte 11 is the top byte of the 32-bit count, so it claims 0x7F000000 entries in a file that
    // has just a header.
    huge[11] = 0x7F;  // a count the file cannot hold
    EXPECT_FALSE(SetErrorTableFromFile(huge));
    // Three bytes are less than the header itself.
    EXPECT_FALSE(SetErrorTableFromFile({1, 2, 3}));
}

TEST_F(ErrorReportTest, LocationPrefixComesFromTheRunningScript) {
    ASSERT_TRUE(SetErrorTableFromFile(ErrorTableFile({{101000, "bad value %d"}})));
    g_HasLocation = true;
    testing::internal::CaptureStderr();
    // The At form asks the location source and puts its answer in front of the text; the plain
    // form used below doesn't, even while a location is available.
    ReportErrorAtF(101000, true, {7});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Cp932ToUtf8(ReportedErrors().back().mText),
              "[対象ファイル]\nscene01.kss\n\n[場所]\n42 行目\n\n[内容]\n\nbad value 7");
    EXPECT_EQ(g_ErrorFile, "scene01.kss");
    EXPECT_EQ(g_ErrorLine, 42);

    // Without location the same report has no prefix and clears the location.
    testing::internal::CaptureStderr();
    ReportErrorF(101000, true, {7});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReportedErrors().back().mText, "bad value 7");
    EXPECT_TRUE(g_ErrorFile.empty());
    EXPECT_EQ(g_ErrorLine, 1);
}

TEST_F(ErrorReportTest, WithoutARunningScriptThereIsNoPrefix) {
    testing::internal::CaptureStderr();
    // Asks for a location, but SetUp() left the flag off, so the source gives none and the text
    // stands alone.
    ReportErrorAt(100010, true);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Cp932ToUtf8(ReportedErrors().back().mText), "メモリ不足です。");
}

TEST_F(ErrorReportTest, OnlyTheFirstReportIsShownButEachSetsTheQuitFlag) {
    testing::internal::CaptureStderr();
    ReportError(100010, true);
    ReportError(100010, false);
    // A report overwrites the flag instead of adding to it: the second one, with false, takes back
    // the request of the first.
    EXPECT_FALSE(g_QuitRequested);
    ReportError(100010, true);
    EXPECT_TRUE(g_QuitRequested);
    std::string err = testing::internal::GetCapturedStderr();
    // The heading appears once for three reports, while all three are recorded.
    EXPECT_EQ(Count(err, "KAVORI Debug Info."), 1u) << err;
    EXPECT_EQ(ReportedErrors().size(), 3u);
}

}  // namespace

namespace {

// Language is global state, so TearDown() sets Japanese again before the base class cleans up;
// otherwise later tests would see English texts.
class EnglishReportTest : public ErrorReportTest {
protected:
    void SetUp() override {
        ErrorReportTest::SetUp();
        ui::SetLanguage(ui::Language::English);
    }
    void TearDown() override {
        ui::SetLanguage(ui::Language::Japanese);
        ErrorReportTest::TearDown();
    }
};

// Under an English locale a built-in report shows its English form after the Japanese, both
// filled, and the location's labels in English; a text of the game's error table is the game's
// own and stays as it is.
TEST_F(EnglishReportTest, BuiltInReportsGetTheirEnglishFormTheGamesTableNone) {
    g_HasLocation = true;
    testing::internal::CaptureStderr();
    ReportErrorAtF(104060, true, {"bg\\room.png"});
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(ReportedErrors().size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(ReportedErrors()[0].mText),
              "[File]\nscene01.kss\n\n[Place]\nline 42\n\n[What happened]\n\n"
              "[bg\\room.png]ファイルが\n存在しません。\n\nThe file [bg\\room.png]\ndoes not exist.");
    // A report that quits offers Exit as its button.
    EXPECT_NE(err.find("buttons: [Exit]"), std::string::npos) << err;

    // Empties the list, so that index 0 below is the new report.
    ResetErrorReportState();
    ASSERT_TRUE(SetErrorTableFromFile(ErrorTableFile({{101000, Utf8ToCp932("ゲームの文 %s")}})));
    g_HasLocation = false;
    testing::internal::CaptureStderr();
    ReportErrorF(101000, false, {"X"});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Cp932ToUtf8(ReportedErrors()[0].mText), "ゲームの文 X");
}

TEST_F(EnglishReportTest, EngineBoxesShowBothTheGamesTextsStay) {
    // The Japanese text acts as the key to its English form, and the numbers are filled into both.
    EXPECT_EQ(Cp932ToUtf8(EngineText(Utf8ToCp932("PC環境が %d x %d 解像度でのフルスクリーンに対応していません。"), {800, 600})),
              "PC環境が 800 x 600 解像度でのフルスクリーンに対応していません。\n\n"
              "This computer cannot show full screen at 800 x 600.");
    // A text the engine doesn't know comes back unchanged, which keeps a game's own messages as
    // written.
    EXPECT_EQ(EngineText(Utf8ToCp932("ゲームのメッセージ")), Utf8ToCp932("ゲームのメッセージ"));
    testing::internal::CaptureStderr();
    ShowMessageBox(Utf8ToCp932("サウンド初期化エラー"), Utf8ToCp932("無効なパラメータです。"));
    std::string err = testing::internal::GetCapturedStderr();
    // The caption is replaced by its English form, while the body keeps the Japanese and adds the
    // English below it.
    EXPECT_NE(err.find("[message box] caption: Sound start-up error\n無効なパラメータです。\n\nA parameter is not valid.\n"
                       "buttons: [OK]"),
              std::string::npos)
        << err;
    // In Japanese nothing changes.
    ui::SetLanguage(ui::Language::Japanese);
    EXPECT_EQ(EngineText(Utf8ToCp932("無効なパラメータです。")), Utf8ToCp932("無効なパラメータです。"));
}

}  // namespace
