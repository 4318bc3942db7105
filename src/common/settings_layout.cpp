/*
 * Maps settings words to named fields and their allowed values, and converts whole word arrays to
 * and from file bytes. One constant table drives the field lookup, the choice lookup and the
 * defaults, so a new field needs just a row there and an array of choices. Decoding and encoding
 * ignore that table: they carry all the words as they are, so words that no row mentions survive a
 * load and save.
 */
#include "common/settings_layout.h"

#include <charconv>

#include "common/byte_reader.h"

namespace settings {
namespace {

using enum SettingsFile;

// Each choice gives value, tool name, Japanese text and English text. These arrays have static
// storage because the rows of kFields hold spans over them rather than copies.
constexpr SettingChoice kOnOff[] = {{0, "off", "しない", "off"}, {1, "on", "する", "on"}};
constexpr SettingChoice kCaption[] = {{0, "maximise", "最大化する", "maximise"},
                                      {1, "game", "ゲームに渡す", "goes to the game"}};
constexpr SettingChoice kMovie[] = {{0, "mci", "MCI (方式 0)", "MCI (mode 0)"},
                                    {1, "directshow", "DirectShow (方式 1)", "DirectShow (mode 1)"}};
constexpr SettingChoice kThreads[] = {{0, "one", "1 本", "1 thread"}, {1, "four", "最大 4 本", "up to 4 threads"}};
constexpr SettingChoice kResolution[] = {{0, "change", "変更する", "change"}, {1, "keep", "変更しない", "keep"}};
constexpr SettingChoice kFit[] = {{0, "inside", "画面内に収める", "fit inside"},
                                  {1, "fill", "画面を埋める", "fill"},
                                  {2, "stretch", "引き伸ばす", "stretch"},
                                  {3, "unscaled", "等倍", "unscaled"}};
constexpr SettingChoice kDrawing[] = {{0, "direct3d", "Direct3D (高品質)", "Direct3D (high quality)"},
                                      {1, "direct3d-plain", "Direct3D (標準)", "Direct3D (standard)"},
                                      {2, "cpu-bilinear", "CPU (バイリニア)", "CPU (bilinear)"},
                                      {3, "cpu-nearest", "CPU (ニアレストネイバー)", "CPU (nearest neighbour)"}};
constexpr SettingChoice kSaveFolders[] = {{0, "game", "ゲームフォルダの save", "save in the game folder"},
                                         {1, "data", "アプリケーションデータ", "the user's data folder"},
                                         {2, "documents", "ドキュメント", "Documents"},
                                         {3, "my-games", "ドキュメントの My Games", "My Games in Documents"}};

// The second column is an index into Words and must stay below kWordCount, because DefaultWords
// uses it without a check. The default is a word value, not a position in the list of choices:
// drawing starts at 2, which is "cpu-bilinear". Field names must be unique across both files,
// since FindSettingField returns the first match whatever the file.
constexpr SettingField kFields[] = {
    {kUser, 8, "drawing", "ゲーム画面の描画方法", "Drawing", 2, kDrawing, true},
    {kUser, 7, "fit", "フルスクリーンの表示", "Full screen picture", 0, kFit, true},
    {kUser, 6, "resolution", "フルスクリーンで解像度を", "Full screen resolution", 0, kResolution, true},
    {kUser, 0, "movie", "ムービーの再生方式", "Movie player", 0, kMovie, true},
    {kUser, 4, "threads", "描画スレッド", "Drawing threads", 1, kThreads, true},
    {kUser, 9, "caption-double-click", "タイトルバーのダブルクリック", "Caption double-click", 0, kCaption, true},
    {kUser, 10, "game-flag", "ゲームが読む設定", "Flag the game reads", 0, kOnOff, true},
    {kSaveFolder, 21, "save-folder", "セーブデータの保存先", "Save data folder", 0, kSaveFolders, true},
    {kUser, 2, "mmx", "MMX を使う", "Use MMX", 1, kOnOff, false},
    {kUser, 3, "sse", "SSE を使う", "Use SSE", 1, kOnOff, false},
    {kUser, 12, "software-vertices", "頂点処理をソフトウェアで行う", "Software vertex processing", 0, kOnOff, false},
    {kUser, 13, "16bit-textures", "16 ビットテクスチャ", "16-bit textures", 0, kOnOff, false},
    {kUser, 14, "present-option", "表示の同期", "Presentation option", 1, kOnOff, false},
    {kUser, 22, "no-composition", "デスクトップコンポジションを切る", "Turn off desktop composition", 0, kOnOff, false},
};

}  // namespace

std::span<const SettingField> SettingFields() { return kFields; }

// The match is exact and case-sensitive. The pointer leads into the constant table, so it stays
// valid for the whole run and must not be freed.
const SettingField* FindSettingField(std::string_view name) {
    for (const SettingField& field : kFields)
        if (field.mName == name) return &field;
    return nullptr;
}

const SettingChoice* FindChoice(const SettingField& field, int32_t value) {
    for (const SettingChoice& choice : field.mChoices)
        if (choice.mValue == value) return &choice;
    return nullptr;
}

// Names are tried before numbers, so a choice named with digits would win over the value it
// spells. For the "fit" field both "stretch" and "2" give the same choice, while "7" parses but is
// refused by FindChoice.
const SettingChoice* ParseChoice(const SettingField& field, std::string_view text) {
    for (const SettingChoice& choice : field.mChoices)
        if (choice.mName == text) return &choice;
    int32_t value = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "2x" gives null. Empty text and numbers too large for
    // int32_t fail in from_chars and also give null.
    if (failure != std::errc() || end != text.data() + text.size()) return nullptr;
    return FindChoice(field, value);
}

Words DefaultWords(SettingsFile file) {
    Words words{};
    // For the user file this sets words 2, 3, 4 and 14 to 1 and word 8 to 2.
    for (const SettingField& field : kFields)
        if (field.mFile == file) words[field.mWord] = field.mDefault;
    return words;
}

Words DecodeWords(std::span<const uint8_t> bytes) {
    Words words{};
    for (size_t i = 0; i < kWordCount; ++i) {
        uint32_t v = 0;
        // Word i starts at byte 4 * i, so word 8 is bytes 32 to 35. The first failed read ends the
        // loop, and that word and the later ones keep their 0.
        if (!ReadLe32At(bytes, 4 * i, v)) break;
        words[i] = static_cast<int32_t>(v);
    }
    return words;
}

std::vector<uint8_t> EncodeWords(const Words& words) {
    std::vector<uint8_t> bytes(kFileBytes);
    for (size_t i = 0; i < kWordCount; ++i) {
        // Going through unsigned makes the shifts work on the plain bit pattern: 258 is written as
        // 02 01 00 00 and -1 as four FF bytes.
        uint32_t v = static_cast<uint32_t>(words[i]);
        for (size_t b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<uint8_t>(v >> (8 * b));
    }
    return bytes;
}

}  // namespace settings
