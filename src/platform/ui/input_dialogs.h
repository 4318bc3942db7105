#pragma once
// The engine's two dialogs with an edit field: the one-line input dialog IDD_KSI of
// MESSAGE_BOX and the comment dialog IDD_KSC of ENGINE_SERVICE 10201. Texts arrive and leave
// as Shift-JIS. Headless, each prints what it shows and takes its answer from the answer queue.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/dialog_kit.h"

namespace ui {

// Runs a dialog of the dialog kit: on the desktop when it can be shown there, else printed and
// answered headless. Nothing when it has no button to end it.
std::optional<DialogAnswer> RunDialog(const DialogTemplate& dialog);

// The longest text either dialog hands back, in bytes (its 4096-byte answer buffer).
inline constexpr size_t kDialogAnswerBytes = 4095;

// IDD_KSI: `text` above an edit field that starts with `initial` and takes at most
// `limitBytes` bytes when above 0; only OK closes it. The entered text, or nothing when the
// dialog cannot be shown.
std::optional<std::string> InputDialog(std::string_view captionSjis, std::string_view textSjis,
                                       std::string_view initialSjis, int64_t limitBytes);

// IDD_KSC "コメント編集": a multi-line field of at most 256 bytes, OK and "ｷｬﾝｾﾙ".
struct CommentAnswer {
    bool mOk = false;
    std::string mText;  // the field after OK
};
std::optional<CommentAnswer> CommentDialog(std::string_view initialSjis);

// The two dialogs as the dialog kit lays them out (155 x 84 and 290 x 108 dialog units).
DialogTemplate InputDialogTemplate(std::string_view captionSjis, std::string_view textSjis,
                                   std::string_view initialSjis, int64_t limitBytes);
DialogTemplate CommentDialogTemplate(std::string_view initialSjis);

}  // namespace ui
