#include "text/comment_dialog.h"

#include "platform/ui/input_dialogs.h"
#include "platform/video/video.h"

int32_t RunCommentDialog(std::string_view initialSjis, std::string& confirmed) {
    video::ShowCursor(true);
    std::optional<ui::CommentAnswer> answer = ui::CommentDialog(initialSjis);
    if (!answer) return -1;
    if (!answer->mOk) return 0;
    confirmed = answer->mText;
    return 1;
}
