/*
 * Keeps a table of Japanese and English text pairs, fixed at compile time, and searches it in both
 * directions by plain comparison from the first row down. EnglishFor is the lookup that
 * EngineCaption and ButtonLabel build on: both check the current language first, search only when
 * English is shown, and hand back their input when the search finds nothing. JapaneseFor and
 * EnglishTexts give out the table's contents whatever the language is. The language is read anew
 * at each call, so a string returned earlier keeps the language it was made in.
 */
#include "platform/ui/english_texts.h"

#include "common/cp932.h"
#include "platform/ui/language.h"

namespace ui {
namespace {

// A row matches only when the whole Japanese text is equal byte for byte, so the key has to change
// together with the text that is looked up. Line breaks, the kind of full stop and the width of
// the letters all count: "メモリ不足です." and "メモリ不足です。" are two rows, as are "キャンセル" and "ｷｬﾝｾﾙ". A key
// with placeholders matches the unfilled format: "エラー番号：%d\n\n" is found, the same text with 5
// already put in is not. Where a long text is split into adjacent literals the compiler joins
// them, so the split is not part of the key.
constexpr EnglishText kTexts[] = {
    // Buttons and captions of the boxes and dialogs.
    {"キャンセル", "Cancel"},
    {"ｷｬﾝｾﾙ", "Cancel"},
    {"中止(&A)", "&Abort"},
    {"再試行(&R)", "&Retry"},
    {"無視(&I)", "&Ignore"},
    {"はい(&Y)", "&Yes"},
    {"いいえ(&N)", "&No"},
    {"編集(&E)", "&Edit"},
    {"終了(&X)", "E&xit"},
    {"コメント編集", "Edit comment"},
    {"エラー", "Error"},
    {"情報", "Information"},
    {"[デバッグ機能]", "[Debug]"},
    {"サウンド初期化エラー", "Sound start-up error"},
    // Boxes of the shell and the windows.
    {"終了します。よろしいですか？", "Quit the game?"},
    {"Windows95/NT3.5/NT4 では起動できません。", "This does not start on Windows 95, NT 3.5 or NT 4."},
    {"ウィンドウが生成できませんでした。", "The window could not be made."},
    {"マウスによる画面四隅への移動を検出しました。\n\n強制的に終了します。よろしいですか？",
     "The pointer went to all four corners of the screen.\n\nQuit the game now?"},
    {"設定プログラム「%s」を起動できませんでした。", "The settings program \"%s\" could not be started."},
    {"スクリーンセーバー\n\nVersion 1.00", "Screen saver\n\nVersion 1.00"},
    {"KAVORIコンパイラを起動できませんでした。", "The KAVORI compiler could not be started."},
    {"PC環境が %d x %d 解像度でのフルスクリーンに対応していません。",
     "This computer cannot show full screen at %d x %d."},
    {"ＣＧサイズが大きすぎます。X=%d, Y=%d", "The picture is too large. X=%d, Y=%d"},
    {"サイズが 0x0 のレイヤセットを表示対象に指定することは出来ません。",
     "A layer set of size 0x0 cannot be the one a window shows."},
    {"ATL.DLLが見つかりませんでした。", "ATL.DLL was not found (no embedded player exists on Linux)."},
    // Boxes of the commands.
    {"ICON ERR.\r\nレイヤサイズが %dx%d ではありません。", "ICON ERR.\r\nThe layer is not %dx%d."},
    {"ICON CreateDIBSection エラー", "ICON CreateDIBSection error"},
    {"CURSOR CreateDIBSection エラー", "CURSOR CreateDIBSection error"},
    {"CURSOR CreateIconIndirect エラー", "CURSOR CreateIconIndirect error"},
    {"リサイズ後のサイズが不正です。", "The size after resizing is not valid."},
    {"レイヤ画像とマスクレイヤ画像のサイズが異なります。", "The layer's picture and its mask layer differ in size."},
    {"メモリ確保エラーです。[%s](%d, %d)", "Memory could not be had. [%s](%d, %d)"},
    {"※不正セーブファイルの可能性※\r\n\r\n[%s]\r\n\r\nこのままこのセーブファイルを読み込むと、予期せぬ動作をおこなう恐れが"
     "あります。\r\n読み込みを強制的に中断します。",
     "* This save file may be damaged *\r\n\r\n[%s]\r\n\r\nLoading it could make the game behave in ways no one "
     "meant.\r\nLoading is stopped."},
    {"メモリ不足です.", "Out of memory."},
    {"( DNO = %d ) 不正なDNO番号を検出しました。", "( DNO = %d ) A DNO number that is not valid was found."},
    {"[Load]メモリ不足エラーです。", "[Load] Out of memory."},
    {"配列サイズを変更しようとしましたが、この変数は１次元配列ではありません。",
     "The array's size cannot change: the variable is not an array of one dimension."},
    {"変更後の配列サイズが不正です。", "The array's new size is not valid."},
    {"配列挿入処理をしようとしましたが、この変数は１次元配列ではありません。",
     "Nothing can be inserted: the variable is not an array of one dimension."},
    {"配列削除処理をしようとしましたが、この変数は１次元配列ではありません。",
     "Nothing can be removed: the variable is not an array of one dimension."},
    // Sound.
    {"メモリ不足です。", "Out of memory."},
    {"無効なパラメータです。", "A parameter is not valid."},
    {"サウンドリソースが使用中でした。他の音楽プレーヤー等、起動、常駐しているソフトがあれば終了させてください。",
     "The sound device is in use. Please close any music player or other program that holds it."},
    {"利用可能なサウンドドライバが存在しませんでした。起動にはサウンド機能が正常に動作している必要があります。",
     "No sound device can be used. The game needs working sound to start."},
    {"エラー番号：%d\n\n", "Error number: %d\n\n"},
    {"サウンドバッファがありませんでした。", "There was no sound buffer."},
    {"サウンド再生エラーです。", "The sound could not be played."},
    {"サウンド再生位置取得エラーです。", "The sound's play position could not be read."},
    {"ファイルが開けませんでした。", "The file could not be opened."},
    {"oggファイルとして正しく認識できませんでした。", "This is not a readable Ogg file."},
    {"シークできないoggファイルでした。", "The Ogg file cannot be searched."},
    {"複数曲連結OGGには対応していません。", "Ogg files of several chained streams are not played."},
    {"oggファイルの詳細を取得できませんでした。", "The Ogg file's details could not be read."},
    {"DirectSoundバッファエラーです。", "Sound buffer error."},
    {"DirectSoundバッファが確保できませんでした。", "A sound buffer could not be had."},
    {"DirectSoundバッファ作成エラーです。", "A sound buffer could not be made."},
    {"oggファイルを正しく開けませんでした。", "The Ogg file could not be opened."},
    {"oggファイルをシークできませんでした。", "The Ogg file could not be searched."},
    {"サウンドバッファに書き込みできませんでした。", "The sound buffer could not be written."},
    {"サウンドバッファをロックできませんでした。", "The sound buffer could not be locked."},
    {"サウンドバッファをアンロックできませんでした。", "The sound buffer could not be unlocked."},
    {"oggデコードエラーです。", "The Ogg data could not be decoded."},
    {"サウンド関係で内部エラーが発生しました。処理を停止します。\n\nこのエラーが発生した場合、宜しければエラー番号と一緒に\n"
     "システム制作者までご報告いただけますと非常に助かります。",
     "An internal error of the sound system stops the game.\n\nIf you would tell the game's makers of it with "
     "the error number,\nthat would help them a great deal."},
    // The GPU renderer and the character models.
    {"GPU描画が出来ませんでした。CPU描画に移行します。", "The GPU cannot draw the game; the CPU draws it instead."},
    {"環境チェック", "System check"},
    {"ビデオカードにピクセルシェーダ 2.0以降 が実装されていません。\r\nビデオカードが推奨スペック(※DirectX9.0 "
     "に対応したAGP/PCI-E接続ビデオカード、もしくはチップセット)を\r\n満たしていない可能性があります。\r\n\r\n"
     "[エンジン設定.exe]を起動して頂き、ゲーム画面の描画方法の項目を【 CPU(バイリニア) "
     "】にセットして\r\n起動し直していただければ動作いたします。",
     "The graphics card offers no pixel shaders 2.0 or later.\r\nIt may not meet what the game needs.\r\n\r\n"
     "Start the settings (/kscfg), set the drawing to CPU (bilinear)\r\nand start the game again."},
    {"テクスチャを生成できませんでした。\r\nVRAM容量不足の可能性があります。\r\n\r\n※解決方法\r\n"
     "一度ゲームを終了してから[エンジン設定.exe]を起動して頂き、ゲーム画面の描画方法の項目を"
     "【 CPU(バイリニア) 】にセットして\r\n起動し直していただければ動作いたします。",
     "A texture could not be made.\r\nThe graphics memory may be too small.\r\n\r\n* What helps\r\n"
     "Quit the game, start the settings (/kscfg), set the drawing to CPU (bilinear)\r\nand start the game again."},
    {"[Direct3D初期化エラー]Direct3Dの初期化に失敗しました。", "[GPU start-up error] The GPU renderer could not start."},
    {"バックバッファサーフェス取得に失敗しました。", "The back buffer could not be had."},
    {"Render テクスチャを生成できませんでした。", "The render texture could not be made."},
    {"GetSS テクスチャを生成できませんでした。", "The capture texture could not be made."},
    {"[エラー] Shader Init Error.", "[Error] Shader Init Error."},
    {"サーフェス転送失敗。", "A surface could not be transferred."},
    {"転送先バッファとオフスクリーンバッファのサイズが異なります。\r\n(%d, %d) --- (%d, %d)",
     "The target buffer and the off-screen buffer differ in size.\r\n(%d, %d) --- (%d, %d)"},
    {"EmotePlayerがすでに読み込まれています.", "The layer already holds a character model."},
    {"EmotePlayer読み込みに失敗しました.", "The character model could not be loaded."},
    {"EmotePlayer最大読込数をオーバーしました.", "Too many character models are loaded."},
    {"E-mote 読込に失敗しました. = %s", "The character model could not be read. = %s"},
    // The built-in texts of the error numbers and the report's location.
    {"[%s]ファイルを\n読み込めませんでした。", "The file [%s]\ncould not be read."},
    {"メモリ不足のため[%s]ファイルを\n読み込めませんでした。", "The file [%s]\ncould not be read for want of memory."},
    {"[%s]ファイルが\n存在しません。", "The file [%s]\ndoes not exist."},
    {"パックファイル中に破損ファイルが見つかりました。\n\nPacFile = %s\nFile = %s",
     "A damaged file was found in a pack file.\n\nPacFile = %s\nFile = %s"},
    {"フォルダの数が多すぎます。", "There are too many folders."},
    {"フォルダの階層が深すぎます。", "The folders are nested too deeply."},
    {"パックファイル仕様が現在の仕様と一致しません。\n\n[%s]", "The pack file is of a format this engine does not read.\n\n[%s]"},
    {"パックファイルを同時に扱えるのは %d 個までです。", "At most %d pack files can be used at once."},
    {"パックファイル内に含まれるファイルが、合計 %d 個を超えました。", "The pack files hold more than %d files in all."},
    {"パックファイル内のファイル\n[%s]が\n重複しています。", "The file\n[%s]\nis in the pack files twice."},
    {"メモリ不足により\n[%s]ファイルを展開出来ませんでした。", "The file [%s]\ncould not be unpacked for want of memory."},
    {"[内部エラー]\n\nバッファ不足により\n[%s]ファイルを展開出来ませんでした。",
     "[Internal error]\n\nThe file [%s]\ncould not be unpacked: a buffer is too small."},
    {"[内部エラー]\n\nパックファイル[%s]が\nオープンできませんでした。", "[Internal error]\n\nThe pack file [%s]\ncould not be opened."},
    {"スクリプトの最後のコマンドを越えて\n実行しようとしました。\n\nスクリプトの終わりには END_PROGRAM、RETURN\nまたはジャンプを置いてください。",
     "The script ran past its last command.\n\nEnd a script with END_PROGRAM, RETURN\nor a jump."},
    {"[内部エラー]\n\nエラー文字列の指定ミスです。\nシステム開発者までお問い合わせください。",
     "[Internal error]\n\nThis error number has no text.\nPlease ask the game's makers."},
    {"[対象ファイル]\n%s\n\n[場所]\n%d 行目\n\n[内容]\n\n", "[File]\n%s\n\n[Place]\nline %d\n\n[What happened]\n\n"},
};

}  // namespace

// The span points at the table itself, which has static storage, so it and the views in its rows
// stay valid for the whole run. Rows come in the order they are written above.
std::span<const EnglishText> EnglishTexts() { return kTexts; }

// The view returned points at a literal of the table, not into the argument, so a caller may pass
// a temporary string and keep the result.
std::optional<std::string_view> EnglishFor(std::string_view japaneseUtf8) {
    // The first equal row wins. If a Japanese text were entered a second time with another English
    // form, the later row would never be reached from here, though JapaneseFor would still find
    // it.
    for (const EnglishText& text : kTexts)
        if (text.mJapanese == japaneseUtf8) return text.mEnglish;
    // An empty optional tells "no row" apart from a row's text, and leaves the choice of a
    // fallback to the caller; EngineCaption and ButtonLabel both choose the Japanese they were
    // given.
    return std::nullopt;
}

// One English text can stand for several Japanese ones, which is why this gives a list where
// EnglishFor gives a single text: "Cancel" yields "キャンセル" and then "ｷｬﾝｾﾙ", in table order.
std::vector<std::string_view> JapaneseFor(std::string_view englishUtf8) {
    std::vector<std::string_view> japanese;
    // The search runs on to the last row instead of stopping at the first hit. The comparison
    // takes in the & that marks the access key, so "&Yes" finds "はい(&Y)" while "Yes" finds
    // nothing.
    for (const EnglishText& text : kTexts)
        if (text.mEnglish == englishUtf8) japanese.push_back(text.mJapanese);
    // Empty when no row has this English text, as for "OK", which the table does not list. The
    // views refer to the table's literals and outlive the vector.
    return japanese;
}

// The table is in UTF-8 while captions come and go as Shift-JIS, so the text is converted for the
// lookup and the hit is converted back. For example, the Shift-JIS bytes of "エラー" become UTF-8,
// match their row, and "Error" is returned as Shift-JIS.
std::string EngineCaption(std::string_view sjis) {
    // Leaving before the conversion means that with Japanese shown the caller's bytes come back
    // exactly as they were.
    if (!EnglishShown()) return std::string(sjis);
    // The converted string is a temporary that is gone at the end of this statement. The result
    // may be used afterwards only because EnglishFor returns a view of the table and not of its
    // argument.
    std::optional<std::string_view> english = EnglishFor(Cp932ToUtf8(sjis));
    // On a miss the original bytes are copied, not the converted text turned back, so a caption
    // that does not survive the trip through UTF-8 is still returned unchanged.
    return english ? Utf8ToCp932(*english) : std::string(sjis);
}

// The counterpart of EngineCaption for text that is already UTF-8; nothing is converted on the way
// in or out. With English shown, "再試行(&R)" becomes "&Retry", so the access key mark comes from the
// English row, and "OK" has no row and stays "OK".
std::string ButtonLabel(std::string_view japaneseUtf8) {
    if (!EnglishShown()) return std::string(japaneseUtf8);
    std::optional<std::string_view> english = EnglishFor(japaneseUtf8);
    // Both branches are views, and the string made from them is a copy of its own, so the label
    // does not depend on how long the caller's text lives.
    return std::string(english ? *english : japaneseUtf8);
}

}  // namespace ui
