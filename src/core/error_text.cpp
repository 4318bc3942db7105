#include "core/error_text.h"

#include <mutex>
#include <string>
#include <utility>

#include "common/byte_reader.h"
#include "common/cp932.h"

namespace {

struct BuiltinText {
    int32_t mNumber;
    const char* mUtf8;
};

// kLibraryNotice, the text of 100000: every library the engine links with its licence, made by
// the build from its own list of them (cmake/LibraryNotice.cmake).
#include "library_notice.inc"

constexpr BuiltinText kBuiltinTexts[] = {
    {100000, kLibraryNotice},
    {100010, "メモリ不足です。"},
    {104010, "[%s]ファイルを\n読み込めませんでした。"},
    {104030, "メモリ不足のため[%s]ファイルを\n読み込めませんでした。"},
    {104060, "[%s]ファイルが\n存在しません。"},
    {104100, "パックファイル中に破損ファイルが見つかりました。\n\nPacFile = %s\nFile = %s"},
    {104110, "フォルダの数が多すぎます。"},
    {104111, "フォルダの階層が深すぎます。"},
    {104120, "パックファイル仕様が現在の仕様と一致しません。\n\n[%s]"},
    {104130, "パックファイルを同時に扱えるのは %d 個までです。"},
    {104140, "パックファイル内に含まれるファイルが、合計 %d 個を超えました。"},
    {104150, "パックファイル内のファイル\n[%s]が\n重複しています。"},
    {106010, "メモリ不足により\n[%s]ファイルを展開出来ませんでした。"},
    {900040, "[内部エラー]\n\nバッファ不足により\n[%s]ファイルを展開出来ませんでした。"},
    {901040, "[内部エラー]\n\nパックファイル[%s]が\nオープンできませんでした。"},
    // The data of the original compiler have no text for this number of ours.
    {901050, "スクリプトの最後のコマンドを越えて\n実行しようとしました。\n\nスクリプトの終わりには END_PROGRAM、RETURN\nまたはジャンプを置いてください。"},
    // Numbers this engine adds for limits of its own; a game's error table, written by another
    // compiler, cannot hold texts for them.
    {100245, "[%s]\n\n名前が長すぎます。\n名前は %d バイトまでにしてください。"},
    {108240, "文字列が長すぎます。\n一つの式で扱える文字列は合わせて %d バイトまでです。"},
};
constexpr size_t kBuiltinCount = sizeof kBuiltinTexts / sizeof kBuiltinTexts[0];

constexpr const char kFallbackUtf8[] =
    "[内部エラー]\n\nエラー文字列の指定ミスです。\nシステム開発者までお問い合わせください。";

// The Shift-JIS forms, converted once on first use.
struct ConvertedTexts {
    std::string mBuiltin[kBuiltinCount];
    std::string mFallback;
};

const ConvertedTexts& Converted() {
    static std::once_flag once;
    static ConvertedTexts* texts = nullptr;
    std::call_once(once, [] {
        texts = new ConvertedTexts;
        for (size_t i = 0; i < kBuiltinCount; ++i) texts->mBuiltin[i] = Utf8ToCp932(kBuiltinTexts[i].mUtf8);
        texts->mFallback = Utf8ToCp932(kFallbackUtf8);
    });
    return *texts;
}

struct TableEntry {
    int32_t mNumber;
    std::string_view mText;
};

// The table's texts point into the file, which stays for the life of the process.
std::vector<uint8_t> g_ErrorTableFile;
std::vector<TableEntry> g_ErrorTable;

}  // namespace

std::string_view BuiltinErrorText(int32_t number) {
    for (size_t i = 0; i < kBuiltinCount; ++i)
        if (kBuiltinTexts[i].mNumber == number) return Converted().mBuiltin[i];
    return {};
}

std::string_view FallbackErrorText() { return Converted().mFallback; }

bool ParseErrorTable(std::vector<uint8_t> file) {
    ClearErrorTable();
    g_ErrorTableFile = std::move(file);
    ByteReader r(g_ErrorTableFile);
    r.Seek(8);
    uint32_t count = r.U32();
    r.Seek(16);
    // Each entry takes at least five bytes, so a count the file cannot hold is refused before
    // anything is reserved for it.
    if (r.Failed() || count > r.Remaining() / 5) {
        ClearErrorTable();
        return false;
    }
    g_ErrorTable.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        int32_t number = r.I32();
        std::string_view text = r.CString();
        if (r.Failed()) {
            ClearErrorTable();
            return false;
        }
        g_ErrorTable.push_back({number, text});
    }
    return true;
}

const std::string_view* FindErrorTableText(int32_t number) {
    for (const auto& entry : g_ErrorTable)
        if (entry.mNumber == number) return &entry.mText;
    return nullptr;
}

void ClearErrorTable() {
    g_ErrorTable.clear();
    g_ErrorTableFile.clear();
}
