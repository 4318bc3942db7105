// ENGINE_SERVICE (114): the engine's version, the comment dialog and the add-on library.

#include "script/argument_fetch.h"
#include "script/variable_store.h"
#include "window/window_commands.h"

namespace {

constexpr uint32_t kSlot = 114;
// Argument numbers of the command; kCode selects the service.
constexpr uint32_t kCode = 0, kTarget = 1, kFirst = 2, kSecond = 3, kText = 22;
constexpr int64_t kEngineVersion = 502;

// Maps a store status, where 0 is success, to the command's result.
int8_t Result(int status) { return status == 0 ? int8_t{0} : int8_t{-1}; }

int8_t CommentDialogService() {
    // Without an installed dialog the service fails and the target stays unwritten.
    if (g_CommentDialog == nullptr) return -1;
    std::string confirmed;
    int32_t answer = g_CommentDialog(ArgGiven(kText) != 0 ? ArgString(kText) : "", confirmed);
    if (answer < 0) return -1;
    // Only answer 1 replaces the stored comment. Any other answer that is not negative keeps the
    // earlier text and writes 0 to the target.
    if (answer == 1) g_CommentText = confirmed;
    ArgumentTarget target = ArgTarget(kTarget);
    return Result(WriteInt(target.mVariable, target.mElement, answer == 1 ? 1 : 0));
}

}  // namespace

void SetCommentDialog(CommentDialog dialog) { g_CommentDialog = dialog; }

int8_t EngineServiceCommand() {
    if (FetchArguments(kSlot) != 0) return -1;
    ArgumentTarget target = ArgTarget(kTarget);
    switch (ArgInt(kCode)) {
        case 1: return Result(WriteInt(target.mVariable, target.mElement, kEngineVersion));
        case 10201: return CommentDialogService();
        // Returns the comment last confirmed through service 10201; the size is passed along with
        // the data.
        case 10205:
            return Result(WriteString(target.mVariable, target.mElement, g_CommentText.data(), g_CommentText.size()));
        case 1001:
            // An add-on function that is not there counts as success, here and in 1002.
            if (g_AddOnExport2 != nullptr)
                g_AddOnExport2(static_cast<int32_t>(ArgInt(kFirst)), static_cast<int32_t>(ArgInt(kSecond)));
            return 0;
        case 1002:
            if (g_AddOnExport3 != nullptr) g_AddOnExport3();
            return 0;
        // An unknown code succeeds too, but writes nothing to the target.
        default: return 0;
    }
}
