/*
 * Shows a dialog in a loop until the player picks a folder with game data or closes it. Each round
 * builds a new template from the game list, the chosen row and the text of the field, so what was
 * entered survives a refused folder. A folder in the field goes through Trimmed and GameFolderOf
 * and takes precedence over the row chosen in the list. Play returns a folder to the caller, while
 * Add only changes the list in memory and goes round again.
 */
#include "shell/game_chooser.h"

#include "common/cp932.h"
#include "platform/os/paths.h"
#include "platform/ui/dialog_kit.h"
#include "platform/ui/input_dialogs.h"
#include "platform/ui/language.h"
#include "platform/ui/message_box.h"
#include "shell/game_paths.h"

namespace {

// These come back as DialogAnswer::mId; the list and the field carry 100 and 101, so no input
// control shares an id with a button.
constexpr int kPlay = 1, kClose = 2, kAdd = 3;
constexpr int32_t kWidth = 300, kMargin = 7;

using ui::InPlayersLanguage;

ui::DialogControl Control(ui::ControlKind kind, int id, int32_t x, int32_t y, int32_t width, int32_t height,
                          std::string text = {}) {
    ui::DialogControl c;
    c.mKind = kind;
    c.mId = id;
    c.mX = x, c.mY = y, c.mWidth = width, c.mHeight = height;
    c.mText = std::move(text);
    return c;
}

// A game without a title, such as one just put in by Add, shows its folder alone.
std::string RowOf(const RecentGame& game) {
    return game.mTitle.empty() ? game.mFolder : game.mTitle + "  -  " + game.mFolder;
}

// The order of mControls matters: ChooseGame reads the list's choice at index 1, and mFirstFocus
// counts the same way (1 is the list, 3 the field). A control put in ahead of them shifts both.
ui::DialogTemplate ChooserTemplate(const std::vector<RecentGame>& games, size_t chosen, const std::string& folder) {
    ui::DialogTemplate d;
    d.mKind = "game chooser";
    d.mCaption = std::string(InPlayersLanguage("KAVORI - ゲームを選ぶ", "KAVORI - choose a game"));
    d.mFace = "ＭＳ Ｐゴシック";
    d.mPoints = 9;
    d.mWidth = kWidth, d.mHeight = 178;
    std::string_view lead = games.empty() ? InPlayersLanguage("遊ぶゲームのフォルダを入れてください(ドロップもできます)。",
                                                              "Give the folder of a game to play (or drop it here).")
                                          : InPlayersLanguage("最近遊んだゲームです。ほかのゲームはフォルダを入れてください。",
                                                              "Recently played games; give the folder of any other.");
    d.mControls.push_back(Control(ui::ControlKind::Static, -1, kMargin, kMargin, kWidth - 2 * kMargin, 10, std::string(lead)));
    ui::DialogControl list = Control(ui::ControlKind::List, 100, kMargin, 20, kWidth - 2 * kMargin, 104);
    for (const RecentGame& game : games) list.mChoices.push_back(RowOf(game));
    list.mChosen = chosen;
    d.mControls.push_back(std::move(list));
    d.mControls.push_back(Control(ui::ControlKind::Static, -1, kMargin, 134, 40, 10,
                                  std::string(InPlayersLanguage("フォルダ:", "Folder:"))));
    // The width is 300 - 50 - 7 - 54 = 189, so the field ends at 239 and leaves a gap of 4 before
    // the Add button at 243.
    ui::DialogControl field = Control(ui::ControlKind::Edit, 101, 50, 132, kWidth - 50 - kMargin - 54, 13, folder);
    field.mAnyCharacter = true;
    field.mLimitBytes = 4096;
    d.mControls.push_back(std::move(field));
    d.mControls.push_back(Control(ui::ControlKind::Button, kAdd, kWidth - kMargin - 50, 131, 50, 14,
                                  std::string(InPlayersLanguage("追加(&A)", "&Add"))));
    ui::DialogControl play = Control(ui::ControlKind::Button, kPlay, kWidth - kMargin - 104, 157, 50, 14,
                                     std::string(InPlayersLanguage("開始(&P)", "&Play")));
    play.mDefault = true;
    d.mControls.push_back(std::move(play));
    d.mControls.push_back(Control(ui::ControlKind::Button, kClose, kWidth - kMargin - 50, 157, 50, 14,
                                  std::string(InPlayersLanguage("閉じる", "Close"))));
    d.mFirstFocus = games.empty() ? 3 : 1;
    d.mEscapeId = d.mCloseId = kClose;
    return d;
}

// Takes quotes as well as blanks off both ends, so '/games/a' in quotes gives /games/a; quotes
// inside the path stay. Text made of nothing else gives an empty string.
std::string Trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\"'");
    size_t end = text.find_last_not_of(" \t\"'");
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// A folder typed or dropped in: made absolute, a dropped "file://" taken as its path; nothing
// when it holds no game (a box says so).
std::optional<std::string> GameFolderOf(const std::string& typed) {
    std::string folder = Trimmed(typed);
    if (folder.rfind("file://", 0) == 0) folder = folder.substr(7);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty()) return std::nullopt;
    folder = os::AbsolutePath(folder);
    if (HoldsGameData(folder)) return folder;
    std::string text(InPlayersLanguage("このフォルダにはゲームのデータ(.kpf、pac、ksbin)がありません。\n\n",
                                       "This folder holds no game data (.kpf, pac, ksbin).\n\n"));
    ui::MessageBox(Utf8ToCp932(InPlayersLanguage("KAVORI - ゲームを選ぶ", "KAVORI - choose a game")),
                   Utf8ToCp932(text + folder), ui::kMbOk | ui::kMbIconWarning);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ChooseGame(std::vector<RecentGame> games) {
    size_t chosen = 0;
    std::string folder;
    for (;;) {
        ui::DialogTemplate d = ChooserTemplate(games, chosen, folder);
        std::optional<ui::DialogAnswer> answer = ui::RunDialog(d);
        if (!answer || answer->mId == kClose) return std::nullopt;
        // An answer without an entry for the list falls back to the first row.
        chosen = answer->mChosen.size() > 1 ? answer->mChosen[1] : 0;
        folder = answer->mText;
        // A folder in the field is what Play starts, and what Add puts at the top of the list.
        if (!Trimmed(folder).empty()) {
            std::optional<std::string> found = GameFolderOf(folder);
            // The text stays in the field for the next round, so the player can correct it.
            if (!found) continue;
            if (answer->mId == kPlay) return found;
            // Taken out before it is put on top, so a folder already listed moves up instead of
            // appearing twice. Its new entry has no title.
            std::erase_if(games, [&](const RecentGame& g) { return g.mFolder == *found; });
            games.insert(games.begin(), {*found, {}});
            chosen = 0;
            folder.clear();
            continue;
        }
        // Reached only with an empty field. The bound keeps Play from reading an empty list; in
        // that case, and after Add, the dialog is shown again.
        if (answer->mId == kPlay && chosen < games.size()) return games[chosen].mFolder;
    }
}
