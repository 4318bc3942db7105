/*
 * Turns a sound error number into message box text and shows it. The number is looked up in a
 * table in which several numbers may share one text, and a number the table lacks gets the
 * internal error text. The text then goes through the translation step, and the number is put in
 * front of it, except for the chained-Ogg refusal.
 */
#include "sound/sound_errors.h"

#include <initializer_list>
#include <string_view>

#include "common/cp932.h"
#include "core/error_report.h"
#include "platform/ui/english_texts.h"

namespace {

struct ErrorText {
    std::initializer_list<int32_t> mNumbers;
    const char* mText;  // UTF-8
};

const ErrorText kTexts[] = {
    {{1, 310, 330, 410, 430, 1010}, "サウンドバッファがありませんでした。"},
    {{110, 120, 440}, "サウンド再生エラーです。"},
    {{320, 340, 420}, "サウンド再生位置取得エラーです。"},
    {{1020}, "ファイルが開けませんでした。"},
    {{1030}, "oggファイルとして正しく認識できませんでした。"},
    {{1040}, "シークできないoggファイルでした。"},
    {{1045}, "複数曲連結OGGには対応していません。"},
    {{1050}, "oggファイルの詳細を取得できませんでした。"},
    {{1060, 1080}, "DirectSoundバッファエラーです。"},
    {{1070, 1090}, "DirectSoundバッファが確保できませんでした。"},
    {{1120}, "DirectSoundバッファ作成エラーです。"},
    {{2010, 3010}, "oggファイルを正しく開けませんでした。"},
    {{2020, 3020}, "oggファイルをシークできませんでした。"},
    {{3030}, "サウンドバッファに書き込みできませんでした。"},
    {{3040}, "サウンドバッファをロックできませんでした。"},
    {{3050}, "サウンドバッファをアンロックできませんでした。"},
    {{90001, 90002}, "oggデコードエラーです。"},
};

constexpr const char* kInternalError =
    "サウンド関係で内部エラーが発生しました。処理を停止します。\n\n"
    "このエラーが発生した場合、宜しければエラー番号と一緒に\n"
    "システム制作者までご報告いただけますと非常に助かります。";

// The chained-Ogg refusal alone shows its text without the number.
constexpr int32_t kChainedOgg = 1045;

const char* MessageOf(int32_t number) {
    for (const ErrorText& entry : kTexts) {
        for (int32_t n : entry.mNumbers)
            if (n == number) return entry.mText;
    }
    // Also reached by a number still carrying its minus sign: -410 lands here, 410 finds the
    // missing-buffer text.
    return kInternalError;
}

}  // namespace

std::string SoundErrorText(int32_t number) {
    // The table is UTF-8, so it is converted to Shift-JIS before EngineText sees it.
    std::string message = EngineText(Utf8ToCp932(MessageOf(number)));
    if (number == kChainedOgg) return message;
    return FormatReportText(ui::EngineCaption(Utf8ToCp932("エラー番号：%d\n\n")), {number}) + message;
}

void ReportSoundError(int32_t number) {
    ShowMessageBox("DEBUG Message", SoundErrorText(number));
}
