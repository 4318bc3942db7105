/*
 * Turns the notes a decoder left in its result into message boxes and numbered error reports.
 * ReportDecodeNotes passes them on one by one in stored order, and the kind of each note picks the
 * output.
 */
#include "graphics/decode_reports.h"

#include <string>

#include "common/cp932.h"
#include "core/error_report.h"

namespace {

// The text is converted on the first call and kept, so the returned reference stays valid for
// later reports.
const std::string& TooLargeFormat() {
    static const std::string text = Utf8ToCp932("ＣＧサイズが大きすぎます。X=%d, Y=%d");
    return text;
}

const std::string& AllocationFormat() {
    static const std::string text = Utf8ToCp932("メモリ確保エラーです。[%s](%d, %d)");
    return text;
}

}  // namespace

void ReportDecodeNote(const DecodeNote& note, std::string_view name) {
    switch (note.mKind) {
        case DecodeNoteKind::kReport: ReportErrorF(note.mNumber, true, {name}); return;
        case DecodeNoteKind::kTooWide:
            ShowMessageBox({}, TooLargeFormat(), {note.mWidth, note.mHeight});
            ReportError(100010, true);
            return;
        case DecodeNoteKind::kNoMemory:
            ShowMessageBox({}, AllocationFormat(), {name, note.mWidth, note.mHeight});
            // Without a name the report falls back to 100010, which takes no arguments; 104030 is
            // given the name.
            if (name.empty()) ReportError(100010, true);
            else ReportErrorF(104030, true, {name});
            return;
        // This kind and the two stream failures show a box and make no numbered report.
        case DecodeNoteKind::kFileCheck: ShowMessageBox({}, "File Check Error."); return;
        case DecodeNoteKind::kFirstStream: ShowMessageBox({}, "Uncompress Status Error 1."); return;
        case DecodeNoteKind::kSecondStream: ShowMessageBox({}, "Uncompress Status Error 2."); return;
    }
}

void ReportDecodeNotes(const DecodeResult& result, std::string_view name) {
    for (const DecodeNote& note : result.mNotes) ReportDecodeNote(note, name);
}
