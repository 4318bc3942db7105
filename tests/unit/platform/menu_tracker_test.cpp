/*
 * Feeds keys, mnemonics and pointer positions to a ui::MenuTracker and reads back what it
 * highlighted, opened or chose. A test opens a tracker over a menu, passes events through the
 * Track functions and checks the tracker's state: mLevels holds the open menus from the outermost
 * inwards, mChosen the picked id and mEnded whether tracking is over.
 */
#include "platform/ui/menu_tracker.h"

#include <gtest/gtest.h>

namespace {

ui::MenuItem Item(const char* label, uint32_t id) {
    ui::MenuItem item;
    item.mLabel = label;
    item.mId = id;
    return item;
}

ui::MenuItem Separator() {
    ui::MenuItem item;
    item.mSeparator = true;
    item.mGreyed = true;
    return item;
}

ui::MenuItem Greyed(const char* label, uint32_t id) {
    ui::MenuItem item = Item(label, id);
    item.mGreyed = true;
    return item;
}

// The id stays 0, as no test here expects the submenu's own item to be chosen.
ui::MenuItem Submenu(const char* label, std::vector<ui::MenuItem> items) {
    ui::MenuItem item = Item(label, 0);
    item.mSubmenu = true;
    item.mItems = std::move(items);
    return item;
}

// 開く, a separator, その他 > (項目A, 項目B), 終了 (greyed).
ui::Menu FileMenu() {
    // Indices used below: 0 open, 1 separator, 2 submenu, 3 greyed. The & marks the mnemonic
    // letter.
    return ui::Menu{{Item("開く(&O)\tCtrl+O", 101), Separator(),
                     Submenu("その他(&M)", {Item("項目&A", 111), Item("項目&B", 112)}), Greyed("終了(&X)", 103)}};
}

const ui::PixelRect kScreen{0, 0, 1024, 768};

TEST(MenuTracker, KeysStepOverSeparatorsAndOpenSubmenus) {
    ui::Menu menu = FileMenu();
    struct Case {
        std::vector<ui::MenuKey> mKeys;
        std::optional<uint32_t> mChosen;
        bool mEnded;
    };
    using K = ui::MenuKey;
    // Nothing is highlighted at first, so one Down lands on item 0 and a second jumps from 0 to 2.
    // Right opens the submenu with its first item highlighted, hence 111 without another Down. Up
    // from no highlight goes to the last item.
    const Case cases[] = {
        {{K::Down, K::Enter}, 101, true},
        {{K::Down, K::Down, K::Right, K::Enter}, 111, true},           // the separator is passed over
        {{K::Down, K::Down, K::Right, K::Down, K::Enter}, 112, true},
        {{K::Up, K::Enter}, std::nullopt, false},                      // greyed: Enter does nothing
        {{K::Down, K::Down, K::Right, K::Left, K::Enter}, std::nullopt, false},  // back: the submenu opens again
        {{K::Down, K::Escape}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        ui::MenuTracker t = ui::OpenPopupTracker(menu, 10, 10, kScreen);
        for (K key : c.mKeys) ui::TrackKey(t, key);
        EXPECT_EQ(t.mChosen, c.mChosen);
        EXPECT_EQ(t.mEnded, c.mEnded);
    }
}

TEST(MenuTracker, MnemonicsChooseOrOpen) {
    ui::Menu menu = FileMenu();
    ui::MenuTracker t = ui::OpenPopupTracker(menu, 10, 10, kScreen);
    ui::TrackMnemonic(t, U'X');  // greyed: highlighted, not chosen
    EXPECT_FALSE(t.mEnded);
    ui::TrackMnemonic(t, U'M');
    ASSERT_EQ(t.mLevels.size(), 2u);
    // B exists only in the submenu, so the letter is looked up in the menu opened by M.
    ui::TrackMnemonic(t, U'B');
    EXPECT_EQ(t.mChosen, 112u);
}

TEST(MenuTracker, PointerChoosesOnReleaseAndClickOutsideDismisses) {
    ui::Menu menu = FileMenu();
    ui::MenuTracker t = ui::OpenPopupTracker(menu, 100, 100, kScreen);
    // Item rectangles are relative to the popup's corner, so 100 is added to get screen positions;
    // the extra 5 moves the point inside the item.
    const ui::PixelRect open = t.mLevels[0].mGeometry.mItems[0];
    const int32_t x = 100 + open.mX + 5, y = 100 + open.mY + 5;
    ui::TrackPointerMove(t, x, y);
    EXPECT_EQ(t.mLevels[0].mSelected, 0);
    ui::TrackPointerUp(t, x, y);
    EXPECT_EQ(t.mChosen, 101u);

    ui::MenuTracker outside = ui::OpenPopupTracker(menu, 100, 100, kScreen);
    // A press at (5, 5) lies outside a popup placed at (100, 100), and ends tracking without
    // waiting for the release.
    ui::TrackPointerDown(outside, 5, 5);
    EXPECT_TRUE(outside.mEnded);
    EXPECT_FALSE(outside.mChosen);
}

// A pointer resting off the menu leaves the keyboard's highlight; one that leaves the menu
// takes it.
TEST(MenuTracker, PointerOffTheMenuKeepsTheKeyboardHighlight) {
    ui::Menu menu = FileMenu();
    ui::MenuTracker t = ui::OpenPopupTracker(menu, 100, 100, kScreen);
    ui::TrackPointerMove(t, 900, 700);
    ui::TrackKey(t, ui::MenuKey::Down);
    ui::TrackPointerMove(t, 901, 700);
    EXPECT_EQ(t.mLevels[0].mSelected, 0);
    const ui::PixelRect open = t.mLevels[0].mGeometry.mItems[0];
    ui::TrackPointerMove(t, 100 + open.mX + 5, 100 + open.mY + 5);
    // The move before this one was on the item, so this one counts as leaving and clears the
    // highlight to -1.
    ui::TrackPointerMove(t, 900, 700);
    EXPECT_EQ(t.mLevels[0].mSelected, -1);
}

TEST(MenuTracker, PopupStaysOnTheScreen) {
    ui::Menu menu = FileMenu();
    // Only 4 by 8 pixels remain between this point and the screen's far corner, so the popup has
    // to be shifted.
    ui::MenuTracker t = ui::OpenPopupTracker(menu, 1020, 760, kScreen);
    const ui::PixelRect bounds = t.mLevels[0].Bounds();
    EXPECT_LE(bounds.mX + bounds.mWidth, 1024);
    EXPECT_LE(bounds.mY + bounds.mHeight, 768);
    EXPECT_GE(bounds.mX, 0);
}

TEST(MenuTracker, BarMovesBetweenItsMenus) {
    ui::Menu bar{{Submenu("ファイル(&F)", {Item("開く", 1)}), Submenu("編集(&E)", {Item("元に戻す", 2)}), Item("ヘルプ", 3)}};
    ui::MenuTracker t = ui::OpenBarTracker(bar, 0, 0, 320, 0, kScreen);
    // Level 0 is the bar itself and level 1 the menu already open under its first item.
    ASSERT_EQ(t.mLevels.size(), 2u);
    ui::TrackKey(t, ui::MenuKey::Right);
    EXPECT_EQ(t.mLevels[0].mSelected, 1);
    // Enter picks id 2 with no Down before it: the menu that Right moved to opens with its first
    // item highlighted.
    ui::TrackKey(t, ui::MenuKey::Enter);
    EXPECT_EQ(t.mChosen, 2u);
}

}  // namespace
