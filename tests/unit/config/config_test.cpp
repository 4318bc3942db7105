/*
 * Tests how the compiled game configuration, the user's settings file and the save folder choice
 * end up in the engine's global state. The fixture resets those globals and points the engine at a
 * temporary folder of its own. Tests build configuration bytes in memory or write 32-word files
 * into that folder, call the code that reads them, and then check the globals and the reported
 * error numbers. The last test stands apart from the fixture and checks how a game title becomes a
 * file name.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/kbn_layout.h"
#include "common/cp932.h"
#include "config/compiled_config.h"
#include "config/game_name.h"
#include "config/save_folder.h"
#include "config/state.h"
#include "config/user_settings.h"
#include "core/error_report.h"
#include "core/state.h"
#include "core/worker_pool.h"
#include "platform/ui/message_box.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stores little-endian whatever the host's byte order. The cast to unsigned makes the shift of a
// negative value well defined, and the buffer must already reach at + 4.
void Store32(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// Builds a complete configuration whose title follows the fixed fields. The title length is a
// single byte here, so titles must stay below 256 bytes.
Bytes ConfigFile(int32_t width, int32_t height, const std::string& title, int32_t threaded = 0) {
    Bytes b(kbn::kConfigTitleOffset, 0);
    Store32(b, kbn::kConfigWidthOffset, width);
    Store32(b, kbn::kConfigHeightOffset, height);
    // Two bytes are set, yet the setting is expected to read 1, so just the low byte may count.
    Store32(b, kbn::kConfigShowFirstFrameOffset, 0x101);
    for (size_t i = 0; i < 5; ++i) b[kbn::kConfigImagePriorityOffset + i] = static_cast<uint8_t>(5 - i);
    b[kbn::kConfigSoundPriorityOffset] = 2;
    b[kbn::kConfigSoundPriorityOffset + 1] = 1;
    Store32(b, kbn::kConfigThreadedFrameOffset, threaded);
    Store32(b, kbn::kConfigDebugModeOffset, 0x100);  // only the low byte counts
    Store32(b, kbn::kConfigSoundModeOffset, 2);
    Store32(b, kbn::kConfigResizableOffset, 1);
    Store32(b, kbn::kConfigFramedOffset, 0);
    b[kbn::kConfigTitleLengthOffset] = static_cast<uint8_t>(title.size());
    b.insert(b.end(), title.begin(), title.end());
    return b;
}

class ConfigTest : public testing::Test {
protected:
    // Headless mode keeps error reports from waiting on a message box. g_WorkerMax is set by hand
    // in addition to the resets, so that each test starts from 4, and the process id keeps
    // parallel runs out of each other's folder.
    void SetUp() override {
        ui::SetHeadless(true);
        ResetShellState();
        ResetErrorReportState();
        ResetConfigState();
        g_WorkerMax = 4;
        mFolder = std::filesystem::temp_directory_path() / ("kv_config_" + std::to_string(getpid()));
        std::filesystem::create_directories(mFolder);
        g_ExeDirNative = mFolder.string() + "/";
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }
    // Takes at most 32 words, since the buffer is 128 bytes when they are stored. It is cut to the
    // asked size afterwards, which is how a short file is made.
    void WriteWords(const char* name, const std::vector<int32_t>& words, size_t bytes = 128) {
        Bytes b(128, 0);
        for (size_t i = 0; i < words.size(); ++i) Store32(b, 4 * i, words[i]);
        b.resize(bytes);
        std::FILE* f = std::fopen((mFolder / name).c_str(), "wb");
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    std::vector<int32_t> Reports() {
        std::vector<int32_t> n;
        for (const auto& r : ReportedErrors()) n.push_back(r.mNumber);
        // Reading clears the list, so each call gives just the errors since the one before.
        ResetErrorReportState();
        return n;
    }
    std::filesystem::path mFolder;
};

TEST_F(ConfigTest, SizesAndTitleLimits) {
    struct Case {
        int32_t mWidth, mHeight;
        size_t mTitle;
        int mResult;
        int32_t mError;
    } cases[] = {
        {128, 16, 5, 0, 0},        {8192, 8192, 128, 0, 0},   {127, 16, 5, 1, 901020},
        {8193, 16, 5, 1, 901020},  {128, 15, 5, 1, 901020},   {128, 8193, 5, 1, 901020},
        {640, 480, 129, 1, 901000},
    };
    // The limits are inclusive: width 128 to 8192, height 16 to 8192, title up to 128 bytes. Each
    // failing row steps one past a single limit, so its error number belongs to that limit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWidth);
        EXPECT_EQ(ApplyCompiledConfig(ConfigFile(c.mWidth, c.mHeight, std::string(c.mTitle, 't'))), c.mResult);
        EXPECT_EQ(Reports(), c.mError ? std::vector<int32_t>{c.mError} : std::vector<int32_t>{});
    }
    // The threaded-frame field takes 0 or 1; a 2 is refused with the same number as a bad size.
    EXPECT_EQ(ApplyCompiledConfig(ConfigFile(640, 480, "x", 2)), 1);
    EXPECT_EQ(Reports(), std::vector<int32_t>{901020});
    Bytes cut = ConfigFile(640, 480, "title");
    // The length byte still says 5 while 4 title bytes are left, so the title would run past the
    // end of the data.
    cut.pop_back();
    EXPECT_EQ(ApplyCompiledConfig(cut), 1);
    EXPECT_EQ(ApplyCompiledConfig(Bytes(40, 0)), 1);
    EXPECT_EQ(Reports(), (std::vector<int32_t>{901040, 901040}));
}

TEST_F(ConfigTest, FieldsReachTheirSettings) {
    ASSERT_EQ(ApplyCompiledConfig(ConfigFile(800, 600, "", 1)), 0);
    EXPECT_EQ(g_GameWidth, 800);
    EXPECT_EQ(g_GameHeight, 600);
    // An empty title becomes a single space.
    EXPECT_EQ(g_WindowTitle, " ");
    EXPECT_EQ(g_ShowAtFirstFrame, 1);
    EXPECT_TRUE(g_ThreadedFrame);
    EXPECT_FALSE(g_DebugMode);
    EXPECT_EQ(g_SoundMode, 2);
    EXPECT_TRUE(g_ResizableWindow);
    EXPECT_FALSE(g_FramedWindow);
    EXPECT_EQ(g_ConfigImagePriority[0], 5);
    EXPECT_EQ(g_ConfigSoundPriority[0], 2);
    // Texture sizes round up to a power of two: 800 and 600 both give 1024, an exact 256 stays,
    // and 257 goes to 512.
    EXPECT_EQ(g_TextureWidth, 1024);
    EXPECT_EQ(g_TextureHeight, 1024);
    EXPECT_EQ(TextureSizeFor(256), 256);
    EXPECT_EQ(TextureSizeFor(257), 512);
    EXPECT_EQ(TextureSizeFor(2049), 4096);
}

TEST_F(ConfigTest, UserSettingsDefaultsAndShortFiles) {
    EXPECT_EQ(ReadUserSettings(), 0);  // missing file: defaults
    EXPECT_FALSE(g_UserSettingsRead);
    EXPECT_EQ(g_FitMode, 1);
    EXPECT_EQ(g_WorkerMax, 4);
    std::vector<int32_t> words(32, 0);
    words[2] = 0;
    words[6] = 1;
    words[7] = 8;  // not a listed value: the default stays
    words[8] = 2;
    words[10] = 1;
    words[14] = 5;
    words[22] = 1;
    WriteWords("kscfg.dat", words);
    ReadUserSettings();
    EXPECT_FALSE(g_AllowMmx);
    EXPECT_FALSE(g_ChangeResolution);
    EXPECT_EQ(g_FitMode, 1);
    EXPECT_EQ(g_DrawingMethod, 2);
    EXPECT_EQ(g_ScriptReadableFlag, 1);
    EXPECT_TRUE(g_SecondPresentOption);
    EXPECT_TRUE(g_DisableComposition);
    // Word 4 is still 0 here, which means a single worker; the second half sets it to 1 and keeps
    // 4.
    EXPECT_EQ(g_WorkerMax, 1);
    // 40 bytes: words 0..9 as written, the rest read as 0.
    ResetConfigState();
    g_WorkerMax = 4;
    words[7] = 3;
    words[4] = 1;
    WriteWords("kscfg.dat", words, 40);
    ReadUserSettings();
    // The stored value and the engine's own differ: 3 in word 7 selects fit mode 0.
    EXPECT_EQ(g_FitMode, 0);
    EXPECT_EQ(g_WorkerMax, 4);
    // Words 10, 14 and 22 are still set in the vector but lie behind byte 40, so the settings they
    // switched on above are off again.
    EXPECT_EQ(g_ScriptReadableFlag, 0);
    EXPECT_FALSE(g_DisableComposition);
    EXPECT_FALSE(g_SecondPresentOption);
}

TEST_F(ConfigTest, SaveFolderModes) {
    g_AppDataFolder = "c:\\users\\me\\appdata\\";
    g_DocumentsFolder = "c:\\users\\me\\documents";
    EXPECT_EQ(SelectSaveFolder(), 0);
    EXPECT_EQ(g_SaveFolder, "save\\");
    std::vector<int32_t> words(32, 0);
    // Word 21 holds the save folder mode.
    words[21] = 3;
    WriteWords("kssfs.dat", words);
    SelectSaveFolder();
    EXPECT_EQ(g_SaveFolderMode, 3);
    // The documents folder is given without a trailing backslash and the application data folder
    // with one; both must join with exactly one.
    EXPECT_EQ(g_SaveFolder, "c:\\users\\me\\documents\\My Games\\MySoftware_SaveData\\MyGame\\save\\");
    EXPECT_EQ(SaveFolderFor(1, g_AppDataFolder, g_DocumentsFolder),
              "c:\\users\\me\\appdata\\MySoftware_SaveData\\MyGame\\save\\");
    // 4 is past the last mode, and the engine falls back to mode 0.
    words[21] = 4;
    WriteWords("kssfs.dat", words);
    SelectSaveFolder();
    EXPECT_EQ(g_SaveFolderMode, 0);
}

// A game played through an engine installed elsewhere gets a save folder of its own in modes
// 1..3; a game beside its own engine copy, or bundled into it, keeps the engine's fixed path.
TEST_F(ConfigTest, SharedEngineGamesKeepTheirSavesApart) {
    g_AppDataFolder = "\\home\\me\\.local\\share";
    g_WindowTitle = Utf8ToCp932("星屑の帰り道");
    std::vector<int32_t> words(32, 0);
    words[21] = 1;
    WriteWords("kssfs.dat", words);
    struct Case {
        const char* mExePath;
        const char* mGameDir;
        bool mAppended;
        bool mShared;
    };
    // In order: an engine in another folder, one beside the game, the same with different letter
    // case, which must still count as the same folder, and a bundle with the game data appended to
    // it.
    const Case cases[] = {
        {"\\usr\\bin\\kavori", "\\home\\me\\games\\hoshi\\", false, true},
        {"\\home\\me\\games\\hoshi\\kavori", "\\home\\me\\games\\hoshi\\", false, false},
        {"\\home\\me\\Games\\Hoshi\\kavori", "\\home\\me\\games\\hoshi\\", false, false},
        {"\\home\\me\\hoshi-bundle", "\\home\\me\\", true, false},
    };
    for (const Case& c : cases) {
        g_ExePath = c.mExePath;
        g_ExeDir = c.mGameDir;
        g_AppendedData = c.mAppended;
        SelectSaveFolder();
        // Runs after SelectSaveFolder(), whose path it replaces for a game played through a shared
        // engine and leaves as it is otherwise.
        NameSharedEngineSaveFolder();
        EXPECT_EQ(PlayedThroughSharedEngine(), c.mShared) << c.mExePath;
        std::string expected = c.mShared ? "\\MySoftware_SaveData\\" + SharedEngineGameName(g_WindowTitle, g_ExeDirNative)
                                         : std::string("\\MySoftware_SaveData\\MyGame");
        EXPECT_EQ(g_SaveFolder, "\\home\\me\\.local\\share" + expected + "\\save\\") << c.mExePath;
    }
    // The six title characters take 12 bytes in code page 932, and the hyphen is the 13th. What
    // follows depends on the game's folder, so two copies with the same title differ.
    EXPECT_EQ(SharedEngineGameName(g_WindowTitle, "/home/me/games/hoshi").substr(0, 13), Utf8ToCp932("星屑の帰り道-"));
    EXPECT_NE(SharedEngineGameName(g_WindowTitle, "/home/me/games/hoshi"),
              SharedEngineGameName(g_WindowTitle, "/home/me/games/hoshi-2"))
        << "two copies of one game keep apart";
    // Mode 0 saves beside the game in every form.
    g_ExePath = "\\usr\\bin\\kavori";
    g_AppendedData = false;
    words[21] = 0;
    WriteWords("kssfs.dat", words);
    SelectSaveFolder();
    // Has nothing to rename in mode 0, even though the engine lies in another folder.
    NameSharedEngineSaveFolder();
    EXPECT_EQ(g_SaveFolder, "save\\");
}

// Characters that file names can't hold, tabs included, turn into spaces, then spaces and dots at
// both ends are dropped. A title with nothing left becomes "game".
TEST(GameName, TitlesBecomeNamesEveryDesktopTakes) {
    const std::pair<const char*, const char*> cases[] = {
        {"星屑の帰り道", "星屑の帰り道"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a b c d e f g h i j"},
        {"  ..hidden. ", "hidden"},
        {" ", "game"},
        {"..", "game"},
        {"tab\there", "tab here"},
        {"ソ", "ソ"},  // its trail byte is a backslash's value and stays
        {"表示", "表示"},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(TitleAsFileName(Utf8ToCp932(title)), Utf8ToCp932(name)) << title;
    std::string longTitle;
    for (int i = 0; i < 40; ++i) longTitle += Utf8ToCp932("長");
    std::string cut = TitleAsFileName(longTitle);
    // 40 characters of two bytes make 80, cut to 64 bytes or 32 whole characters.
    EXPECT_EQ(cut.size(), 64u);
    EXPECT_EQ(cut, longTitle.substr(0, 64));
    // 63 + 2 bytes is one too many, and a cut at 64 would split the last character, so the name
    // ends at 63.
    EXPECT_EQ(TitleAsFileName(std::string(63, 'a') + Utf8ToCp932("長")).size(), 63u) << "never half a character";
}

}  // namespace
