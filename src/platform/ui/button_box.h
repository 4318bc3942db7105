#pragma once
// Every box the ui layer shows is a caption, a text and a row of buttons; what a backend must
// provide is showing one such box and saying which button was pressed. The message box and
// the error dialog build their boxes and loop around ShowButtonBox.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialog_kit.h"
#include "platform/ui/menu.h"

namespace ui {

struct Button {
    std::string mLabel;  // UTF-8, with its "&" accelerator mark
    int mId = 0;
    bool mDisabled = false;  // shown greyed on the desktop; left out of the printed box
};

using BoxIcon = DialogIcon;

// How the desktop lays a box out: a message box (icon, text, buttons at the bottom right) or
// the error dialog (the text in a read-only field above its two buttons).
enum class BoxLayout : uint8_t { MessageBox, ErrorDialog };

struct ButtonBox {
    std::string mKind;  // "message box", "error dialog": names the block printed headless
    BoxLayout mLayout = BoxLayout::MessageBox;
    std::string mCaption, mText;  // UTF-8
    BoxIcon mIcon = BoxIcon::None;
    std::vector<Button> mButtons;
    size_t mDefault = 0;     // the Enter key's button
    int mEscape = -1;        // the button that Escape and closing the box stand for; -1: nothing
    size_t mUnanswered = 0;  // taken headless when no answer waits or the answer fits no button
};

// What showing a pop-up menu came to: whether it could be shown, and the item chosen.
struct MenuResult {
    bool mShown = false;
    std::optional<uint32_t> mChosen;
};

struct UiBackend {
    // The index of the pressed button, -1 when the box was closed without one, nothing when
    // the box cannot be shown at all.
    std::optional<int> (*mShow)(const ButtonBox& box);
    // Runs a dialog of the dialog kit until a button ends it; nothing when it cannot be shown.
    std::optional<DialogAnswer> (*mRunDialog)(const DialogTemplate& dialog);
    // Runs a pop-up menu at a desktop point until an item is chosen or the menu dismissed.
    MenuResult (*mTrackPopup)(const Menu& menu, int32_t x, int32_t y);
    // An event of a window's menu band (see video::WindowBand); true when the menu took it.
    bool (*mMenuBandEvent)(video::WindowId window, const video::Event& event);
};

// Shows `box` until a button ends it and returns that button's id. A box the desktop cannot
// show is printed and answered headless.
int ShowButtonBox(const ButtonBox& box);

// A label as shown: "&&" becomes "&", any other "&" goes.
std::string DisplayLabel(std::string_view label);

}  // namespace ui
