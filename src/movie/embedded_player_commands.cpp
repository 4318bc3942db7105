/*
 * Implements the open, close and get commands of the embedded player on one shared record,
 * g_EmbeddedPlayer. Open stores the file, rectangle and user value, and a request to open the
 * player leads only to a message. Close clears the file and the player's values. Get looks its
 * answer up in a table indexed by selector; none of these commands sets mOpen to a non-zero value.
 */
#include "movie/embedded_player_commands.h"

#include <algorithm>
#include <string>

#include "script/current_command.h"
#include "common/cp932.h"
#include "movie/movie_arguments.h"
#include "movie/state.h"
#include "script/argument_fetch.h"
#include "script/variable_store.h"
#include "core/error_report.h"

namespace {

constexpr uint32_t kSlotOpen = 23, kSlotClose = 24, kSlotGet = 25;
enum OpenArg : uint32_t { kArgFile = 0, kArgOpen = 1, kArgX = 2, kArgY = 3, kArgWidth = 4, kArgHeight = 5, kArgUser = 6 };
constexpr uint32_t kGetTarget = 9;

// The player's component is looked for once; its absence is told that once.
void OpenPlayer() {
    if (g_EmbeddedPlayer.mLibraryTried) return;
    // Set before the message and not reset by the close command, so later requests return
    // silently.
    g_EmbeddedPlayer.mLibraryTried = true;
    ShowMessageBox({}, Utf8ToCp932("ATL.DLLが見つかりませんでした。"));
}

struct Answer {
    bool mClearWithoutPlayer;  // the variable is cleared when no player is open
    // Called when the question is asked, so it reads the state of that moment.
    int64_t (*mValue)();
};
// EMBEDDED_PLAYER_GET's selectors 0..8; without a player the first two answer 0.
constexpr Answer kAnswers[] = {
    {false, [] { return int64_t{0}; }},  // 0 the player plays
    {false, [] { return int64_t{0}; }},  // 1 the player's variable
    {false, [] { return int64_t{g_EmbeddedPlayer.mX}; }},
    {false, [] { return int64_t{g_EmbeddedPlayer.mY}; }},
    {false, [] { return int64_t{g_EmbeddedPlayer.mWidth}; }},
    {false, [] { return int64_t{g_EmbeddedPlayer.mHeight}; }},
    {true, [] { return int64_t{0}; }},  // 6 the current frame
    {true, [] { return g_EmbeddedPlayer.mUserValue; }},
    {true, [] { return g_EmbeddedPlayer.mTotalFrames; }},
};

}  // namespace

int8_t EmbeddedPlayerOpenCommand() {
    if (FetchArguments(kSlotOpen) != 0) return -1;
    EmbeddedPlayerState& e = g_EmbeddedPlayer;
    bool newFile = false;
    // Comes first, so a file that cannot be opened ends the command before the rectangle or user
    // value changes.
    if (!TakeFileArgument(kArgFile, e.mPath, newFile)) return -1;
    ApplyPlacement({kArgX, kArgY, kArgWidth, kArgHeight}, newFile, e.mX, e.mY, e.mWidth, e.mHeight);
    if (ArgGiven(kArgUser) != 0) e.mUserValue = ArgInt(kArgUser);
    // Any value but 1 only stores the arguments above.
    if (ArgGiven(kArgOpen) != 0 && ArgInt(kArgOpen) == 1) OpenPlayer();
    return 0;
}

int8_t EmbeddedPlayerCloseCommand() {
    if (FetchArguments(kSlotClose) != 0) return -1;
    EmbeddedPlayerState& e = g_EmbeddedPlayer;
    // The rectangle is kept, but with the stored path empty the next file counts as new, even the
    // same one, and so resets the rectangle.
    e.mPath.clear();
    e.mOpen = 0;
    e.mUserValue = 0;
    e.mTotalFrames = 0;
    return 0;
}

int8_t EmbeddedPlayerGetCommand() {
    if (FetchArguments(kSlotGet) != 0) return -1;
    const ArgumentTarget target = ArgTarget(kGetTarget);
    // The lowest selector given wins and the rest are ignored: with 2 and 5 both given, only mX is
    // written. With none given the variable is left untouched.
    for (uint32_t id = 0; id < std::size(kAnswers); ++id) {
        if (ArgGiven(id) == 0) continue;
        // While mOpen is 0, selectors 6 to 8 empty the variable, but 2 to 5 still give the stored
        // rectangle.
        if (kAnswers[id].mClearWithoutPlayer && g_EmbeddedPlayer.mOpen == 0) WriteEmptyTarget(target);
        else WriteInt(target.mVariable, target.mElement, kAnswers[id].mValue());
        return 0;
    }
    return 0;
}
