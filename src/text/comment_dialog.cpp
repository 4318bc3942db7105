#include "text/comment_dialog.h"

#include "platform/ui/input_dialogs.h"
#include "script/state.h"

int32_t RunCommentDialog(std::string_view initialSjis, std::string& confirmed) {
    g_EngineHooks.mShowCursor(true);  // through the input state, which keeps the cursor's state
    std::optional<ui::CommentAnswer> answer = ui::CommentDialog(initialSjis);
    if (!answer) return -1;
    if (!answer->mOk) return 0;
    confirmed = answer->mText;
    return 1;
}
