// The answers file on arbitrary bytes: split into answers as --answers splits it, each answer
// matched against the buttons of the engine's boxes and the items of a menu with a submenu, as
// headless dialogs and menus match it. A match is always a button or an item that can be
// chosen.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/answer_queue.h"
#include "platform/ui/message_box.h"
#include "platform/ui/state.h"

namespace {

ui::ButtonBox Box(std::initializer_list<ui::Button> buttons) {
    ui::ButtonBox box;
    box.mButtons = buttons;
    return box;
}

const ui::ButtonBox kBoxes[] = {
    Box({{"OK", ui::kIdOk}, {"キャンセル", ui::kIdCancel}}),
    Box({{"はい(&Y)", ui::kIdYes}, {"いいえ(&N)", ui::kIdNo}, {"キャンセル", ui::kIdCancel}}),
    Box({{"中止(&A)", ui::kIdAbort}, {"再試行(&R)", ui::kIdRetry, true}, {"無視(&I)", ui::kIdIgnore}}),
    Box({{"編集(&E)", 1033}, {"終了(&X)", 1034}}),
};

ui::Menu MenuWithSubmenu() {
    ui::Menu menu;
    menu.mItems = {{"開く(&O)", 11}, {"", 0, true}, {"終了", 99, false, true}};
    ui::MenuItem view{"表示(&V)", 0};
    view.mSubmenu = true;
    view.mItems = {{"全画面\tAlt+Enter", 21, false, false, true}, {"&&窓", 22}};
    menu.mItems.push_back(view);
    return menu;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ui::Menu menu = MenuWithSubmenu();
    ui::ResetUiState();
    ui::QueueAnswersText(std::string_view(reinterpret_cast<const char*>(data), size));
    while (std::optional<std::string> answer = ui::TakeAnswer()) {
        for (const ui::ButtonBox& box : kBoxes) {
            std::optional<size_t> pressed = ui::MatchAnswer(box, *answer);
            if (pressed && (*pressed >= box.mButtons.size() || box.mButtons[*pressed].mDisabled)) std::abort();
        }
        if (const ui::MenuItem* item = ui::MatchMenuAnswer(menu, *answer); item && (item->mSeparator || item->mGreyed))
            std::abort();
    }
    return 0;
}
