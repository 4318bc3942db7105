#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "common/settings_layout.h"
#include "config/save_folder.h"
#include "config/settings_file.h"
#include "config/state.h"
#include "config/user_settings.h"
#include "core/state.h"
#include "core/worker_pool.h"

using namespace settings;

namespace {

// What each field of the table sets in the engine, read back after the words are applied.
const std::map<std::string_view, std::function<int32_t()>>& EngineValues() {
    static const std::map<std::string_view, std::function<int32_t()>> values = {
        {"drawing", [] { return g_DrawingMethod; }},
        {"fit", [] { return g_FitMode; }},
        {"resolution", [] { return int32_t{g_ChangeResolution}; }},
        {"movie", [] { return g_MoviePlayMethod; }},
        {"threads", [] { return g_WorkerMax; }},
        {"caption-double-click", [] { return int32_t{g_CaptionDoubleClickReport}; }},
        {"game-flag", [] { return g_ScriptReadableFlag; }},
        {"mmx", [] { return int32_t{g_AllowMmx}; }},
        {"sse", [] { return int32_t{g_AllowSse}; }},
        {"software-vertices", [] { return int32_t{g_SkipHardwareVertexProcessing}; }},
        {"16bit-textures", [] { return int32_t{g_Texture16Bit}; }},
        {"present-option", [] { return int32_t{g_SecondPresentOption}; }},
        {"no-composition", [] { return int32_t{g_DisableComposition}; }},
        {"save-folder", [] { return g_SaveFolderMode; }},
    };
    return values;
}

int32_t EngineValueAfter(const SettingField& field, const Words& words) {
    ResetConfigState();
    g_WorkerMax = 4;
    if (field.mFile == SettingsFile::kUser) {
        ApplyUserSettings(words);
    } else {
        std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kv_fields_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        g_ExeDirNative = folder.string();
        EXPECT_EQ(WriteSettingsFile(GameFolderFile(kSaveFolderFileName), words), 0);
        SelectSaveFolder();
        std::filesystem::remove_all(folder);
    }
    return EngineValues().at(field.mName)();
}

}  // namespace

// The table is what the engine reads: every field's default words give the engine's own
// defaults, each listed value reaches the engine as a value of its own, and a value the table
// does not list leaves the default, as the engine ignores it.
TEST(SettingsFields, TheTableIsWhatTheEngineReads) {
    ASSERT_EQ(SettingFields().size(), EngineValues().size());
    for (const SettingField& field : SettingFields()) {
        SCOPED_TRACE(std::string(field.mName));
        ASSERT_TRUE(EngineValues().count(field.mName));
        ResetConfigState();
        ResetShellState();
        g_WorkerMax = 4;
        // The drawing method's default word (CPU, bilinear) draws as the engine does without
        // the file (-1); every other field gives the very value.
        int32_t withoutFile = EngineValues().at(field.mName)();
        int32_t engineDefault = field.mName == "drawing" ? 2 : withoutFile;
        Words defaults = DefaultWords(field.mFile);
        EXPECT_EQ(EngineValueAfter(field, defaults), engineDefault);
        std::set<int32_t> reached;
        for (const SettingChoice& choice : field.mChoices) {
            Words words = defaults;
            words[field.mWord] = choice.mValue;
            reached.insert(EngineValueAfter(field, words));
            EXPECT_EQ(ParseChoice(field, choice.mName), &choice);
            EXPECT_EQ(ParseChoice(field, std::to_string(choice.mValue)), &choice);
        }
        EXPECT_EQ(reached.size(), field.mChoices.size());
        Words unlisted = defaults;
        unlisted[field.mWord] = 77;
        if (field.mName != "threads") {  // any value but 0 means 4 threads
            EXPECT_EQ(EngineValueAfter(field, unlisted), withoutFile);
        }
        EXPECT_EQ(ParseChoice(field, "77"), nullptr);
        EXPECT_EQ(ParseChoice(field, "nonsense"), nullptr);
    }
}

TEST(SettingsFields, FilesAreWrittenWholeAndReadAsTheEngineReadsThem) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kv_settings_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string path = (folder / "kscfg.dat").string();
    // No file: the words for editing are the defaults.
    EXPECT_EQ(SettingsForEditing(path, SettingsFile::kUser), DefaultWords(SettingsFile::kUser));
    Words words = DefaultWords(SettingsFile::kUser);
    words[8] = 3;
    words[31] = -5;
    ASSERT_EQ(WriteSettingsFile(path, words), 0);
    EXPECT_EQ(std::filesystem::file_size(path), kFileBytes);
    EXPECT_EQ(SettingsForEditing(path, SettingsFile::kUser), words);
    // A short file reads its missing words as 0; a longer one only its first 128 bytes.
    std::filesystem::resize_file(path, 10);
    Words shortWords{};
    ASSERT_TRUE(ReadSettingsFile(path, shortWords));
    EXPECT_EQ(shortWords[0], words[0]);
    EXPECT_EQ(shortWords[2], 0);
    EXPECT_EQ(DecodeWords(EncodeWords(words)), words);
    std::filesystem::remove_all(folder);
}
