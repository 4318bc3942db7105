/*
 * Keeps the state of an open menu and changes it with each pointer, key or mnemonic event. An Open
 * function lays out the first level; after that mLevels is a chain in which each further level
 * shows the submenu of the selected item of the level before it. The Track functions find the
 * level concerned, move its selection, and cut or extend the chain to match. A choice or a
 * dismissal sets mEnded, after which further events are ignored and mChosen holds the result.
 * Levels point into the caller's Menu, which must stay alive and unchanged while the tracker is
 * used.
 */
#include "platform/ui/menu_tracker.h"

#include <algorithm>

namespace ui {
namespace {

// The lift equals the 3 pixels above a panel's first item, so a submenu's first item lines up with
// the item that opened it.
constexpr int32_t kCascadeOverlap = 2, kCascadeLift = 3;

// A greyed item is neither choosable nor able to open, so it can be highlighted but activating it
// does nothing.
bool Choosable(const MenuItem& item) { return !item.mSeparator && !item.mGreyed && !item.mSubmenu; }
bool Opens(const MenuItem& item) { return item.mSubmenu && !item.mGreyed; }

// Null when nothing is selected or the index is past the end, which also covers an index passed to
// OpenBarTracker. The pointer leads into the caller's items, so it stays good when mLevels grows.
const MenuItem* SelectedItem(const MenuLevel& level) {
    if (level.mSelected < 0 || static_cast<size_t>(level.mSelected) >= level.mItems->size()) return nullptr;
    return &(*level.mItems)[static_cast<size_t>(level.mSelected)];
}

// Geometry is relative to the level, so each rectangle is shifted to the desktop before the test.
// A separator counts as empty space and gives -1.
int32_t ItemAt(const MenuLevel& level, int32_t x, int32_t y) {
    for (size_t i = 0; i < level.mGeometry.mItems.size(); ++i) {
        PixelRect r = level.mGeometry.mItems[i];
        r.mX += level.mX;
        r.mY += level.mY;
        if (r.Contains(x, y) && !(*level.mItems)[i].mSeparator) return static_cast<int32_t>(i);
    }
    return -1;
}

// The deepest open menu that holds the point, or -1.
int32_t LevelAt(const MenuTracker& t, int32_t x, int32_t y) {
    // Searched from the end because a submenu overlaps its parent, and the point belongs to the
    // one on top.
    for (size_t i = t.mLevels.size(); i-- > 0;)
        if (t.mLevels[i].Bounds().Contains(x, y)) return static_cast<int32_t>(i);
    return -1;
}

// The next item that is not a separator, stepping `step` from `from` around the menu.
int32_t Step(const MenuLevel& level, int32_t from, int32_t step) {
    auto n = static_cast<int32_t>(level.mItems->size());
    if (n == 0) return -1;
    int32_t at = from;
    // At most n tries, so a menu made up of separators ends with -1 instead of looping. Greyed
    // items are not skipped.
    for (int32_t k = 0; k < n; ++k) {
        // With no selection, a forward step starts at the first item and a backward one at the
        // last. Adding n keeps the remainder from going negative: with 4 items, from 0 by -1 gives
        // 3.
        at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
        if (!(*level.mItems)[static_cast<size_t>(at)].mSeparator) return at;
    }
    return -1;
}

// If low exceeds high, low wins.
int32_t Clamp(int32_t value, int32_t low, int32_t high) { return std::max(low, std::min(value, high)); }

void End(MenuTracker& t, std::optional<uint32_t> chosen) {
    t.mEnded = true;
    t.mChosen = chosen;
}

// Keeps levels 0 to `level`. Shrinking a vector does not move what remains, so references to the
// kept levels stay valid.
void CloseBelow(MenuTracker& t, size_t level) {
    if (t.mLevels.size() > level + 1) t.mLevels.resize(level + 1);
}

// Opens the submenu of the selected item of `level` beside it (below a bar item).
void OpenSubmenu(MenuTracker& t, size_t level, bool selectFirst) {
    // This comes before the test below, so selecting an item without a submenu still closes the
    // one that was open, and a new child lands directly after its parent.
    CloseBelow(t, level);
    const MenuLevel& parent = t.mLevels[level];
    const MenuItem* item = SelectedItem(parent);
    if (item == nullptr || !Opens(*item)) return;
    MenuLevel child;
    child.mItems = &item->mItems;
    child.mGeometry = LayoutMenuPanel(item->mItems);
    const PixelRect& r = parent.mGeometry.mItems[static_cast<size_t>(parent.mSelected)];
    const int32_t w = child.mGeometry.mWidth, h = child.mGeometry.mHeight;
    const int32_t right = t.mScreen.mX + t.mScreen.mWidth, bottom = t.mScreen.mY + t.mScreen.mHeight;
    if (parent.mBar) {
        child.mX = parent.mX + r.mX;
        // A bar item is 19 pixels high, so the extra one puts the panel just under the 20-pixel
        // bar.
        child.mY = parent.mY + r.mY + r.mHeight + 1;
        if (child.mX + w > right) child.mX = right - w;
    } else {
        child.mX = parent.mX + parent.mGeometry.mWidth - kCascadeOverlap;
        child.mY = parent.mY + r.mY - kCascadeLift;
        // No room on the right: the submenu flips to the parent's left side with the same overlap.
        if (child.mX + w > right) child.mX = parent.mX - w + kCascadeOverlap;
    }
    if (child.mY + h > bottom) child.mY = bottom - h;
    // A flipped or shifted panel may now stick out on the left, so it is clamped last. A panel
    // larger than the monitor keeps its left and top edges visible.
    child.mX = Clamp(child.mX, t.mScreen.mX, std::max(t.mScreen.mX, right - w));
    child.mY = std::max(child.mY, t.mScreen.mY);
    // Keyboard opening highlights the first item; with the pointer nothing is highlighted until it
    // moves over one.
    if (selectFirst) child.mSelected = Step(child, -1, 1);
    // `parent` lives in the levels, which the new level may move.
    if (parent.mBar) t.mBarOpen = true;
    t.mLevels.push_back(child);
}

// The bar's highlight moves to another item, whose menu opens when one was open.
void MoveOnBar(MenuTracker& t, int32_t step) {
    MenuLevel& bar = t.mLevels[0];
    bar.mSelected = Step(bar, bar.mSelected, step);
    // mBarOpen stays set even when the new item has no submenu, so the next step along the bar
    // opens a menu again.
    CloseBelow(t, 0);
    if (t.mBarOpen) OpenSubmenu(t, 0, true);
}

// An item activated from the keyboard: a submenu opens with its first item, an item is chosen.
void Activate(MenuTracker& t, size_t level) {
    const MenuItem* item = SelectedItem(t.mLevels[level]);
    if (item == nullptr) return;
    if (Opens(*item)) {
        OpenSubmenu(t, level, true);
    } else if (Choosable(*item)) {
        End(t, item->mId);
    }
}

}  // namespace

// Nothing is highlighted at first, so Down begins at the first item and Up at the last.
MenuTracker OpenPopupTracker(const Menu& menu, int32_t x, int32_t y, const PixelRect& screen) {
    MenuTracker t;
    t.mScreen = screen;
    MenuLevel level;
    level.mItems = &menu.mItems;
    level.mGeometry = LayoutMenuPanel(menu.mItems);
    const int32_t w = level.mGeometry.mWidth, h = level.mGeometry.mHeight;
    const int32_t right = screen.mX + screen.mWidth, bottom = screen.mY + screen.mHeight;
    // A menu that does not fit beside the point opens on its other side.
    level.mX = x + w > right ? x - w : x;
    // With the screen's bottom at 1080, a menu 200 high at y 1000 opens at 800.
    level.mY = y + h > bottom ? y - h : y;
    level.mX = Clamp(level.mX, screen.mX, std::max(screen.mX, right - w));
    level.mY = Clamp(level.mY, screen.mY, std::max(screen.mY, bottom - h));
    t.mLevels.push_back(level);
    return t;
}

MenuTracker OpenBarTracker(const Menu& bar, int32_t x, int32_t y, int32_t width, int32_t item, const PixelRect& screen) {
    MenuTracker t;
    t.mScreen = screen;
    MenuLevel level;
    level.mItems = &bar.mItems;
    level.mGeometry = LayoutMenuBar(bar.mItems, width);
    level.mX = x;
    level.mY = y;
    level.mBar = true;
    // A keyboard start highlights the first item that is not a separator.
    level.mSelected = item >= 0 ? item : Step(level, -1, 1);
    t.mLevels.push_back(level);
    // The level must already be in mLevels here, since OpenSubmenu finds its parent by index.
    if (item >= 0) {
        t.mBarOpen = true;
        OpenSubmenu(t, 0, false);
    }
    return t;
}

int32_t BarItemAt(const MenuGeometry& geometry, const std::vector<MenuItem>& items, int32_t x, int32_t y) {
    for (size_t i = 0; i < geometry.mItems.size() && i < items.size(); ++i)
        if (geometry.mItems[i].Contains(x, y) && !items[i].mSeparator) return static_cast<int32_t>(i);
    return -1;
}

void TrackPointerMove(MenuTracker& t, int32_t x, int32_t y) {
    if (t.mEnded || t.mLevels.empty()) return;
    // A report of the pointer where it already was moves nothing (windows opening report it).
    if (t.mPointerKnown && x == t.mPointerX && y == t.mPointerY) return;
    // Worked out before the stored position is overwritten, as it asks where the pointer was
    // before this move.
    bool wasOnDeepest = t.mPointerKnown && t.mLevels.back().Bounds().Contains(t.mPointerX, t.mPointerY);
    t.mPointerKnown = true;
    t.mPointerX = x;
    t.mPointerY = y;
    int32_t at = LevelAt(t, x, y);
    if (at < 0) {
        // Leaving the deepest menu takes its highlight, unless it holds an open submenu; a
        // pointer that was elsewhere leaves the keyboard's highlight alone.
        MenuLevel& deepest = t.mLevels.back();
        if (!deepest.mBar && wasOnDeepest) deepest.mSelected = -1;
        return;
    }
    auto level = static_cast<size_t>(at);
    MenuLevel& l = t.mLevels[level];
    int32_t item = ItemAt(l, x, y);
    // Staying on the selected item changes nothing, so going back from a submenu to the item that
    // opened it leaves the submenu open. Separators and borders keep the highlight as well.
    if (item < 0 || item == l.mSelected) return;
    // Until a menu has been opened from the bar, hovering only moves the highlight.
    if (l.mBar && !t.mBarOpen) {
        l.mSelected = item;
        return;
    }
    // The selection has to be set first because OpenSubmenu reads it. That call may also move
    // mLevels, so `l` must not be used afterwards.
    l.mSelected = item;
    CloseBelow(t, level);
    OpenSubmenu(t, level, false);
}

// A press outside all levels dismisses the menu, and one on the bar opens or closes. A press
// inside a panel does nothing, as the choice is made on release.
void TrackPointerDown(MenuTracker& t, int32_t x, int32_t y) {
    if (t.mEnded || t.mLevels.empty()) return;
    int32_t at = LevelAt(t, x, y);
    if (at < 0) {
        End(t, std::nullopt);
        return;
    }
    MenuLevel& l = t.mLevels[static_cast<size_t>(at)];
    if (!l.mBar) return;
    int32_t item = ItemAt(l, x, y);
    if (item < 0) return;
    // A second press on the open item closes the menu again.
    if (item == l.mSelected && t.mBarOpen && t.mLevels.size() > 1) {
        End(t, std::nullopt);
        return;
    }
    l.mSelected = item;
    t.mBarOpen = true;
    OpenSubmenu(t, 0, false);
}

// The release must fall on the highlighted item. A pop-up starts without a highlight, so letting
// go of the button that opened it, with no movement, chooses nothing. A bar item with a submenu is
// not choosable, so its menu stays open after the click.
void TrackPointerUp(MenuTracker& t, int32_t x, int32_t y) {
    if (t.mEnded || t.mLevels.empty()) return;
    int32_t at = LevelAt(t, x, y);
    if (at < 0) return;
    const MenuLevel& l = t.mLevels[static_cast<size_t>(at)];
    int32_t item = ItemAt(l, x, y);
    if (item < 0 || item != l.mSelected) return;
    const MenuItem& chosen = (*l.mItems)[static_cast<size_t>(item)];
    if (Choosable(chosen)) End(t, chosen.mId);
}

void TrackKey(MenuTracker& t, MenuKey key) {
    if (t.mEnded || t.mLevels.empty()) return;
    const bool hasBar = t.mLevels[0].mBar;
    const size_t deepest = t.mLevels.size() - 1;
    MenuLevel& l = t.mLevels[deepest];
    // Just the bar is showing. Each key returns from this switch, so the code after it deals with
    // panels alone.
    if (l.mBar) {
        switch (key) {
            case MenuKey::Left: MoveOnBar(t, -1); return;
            case MenuKey::Right: MoveOnBar(t, 1); return;
            case MenuKey::Down:
            case MenuKey::Enter:
                if (const MenuItem* item = SelectedItem(l); item != nullptr && Opens(*item)) {
                    OpenSubmenu(t, 0, true);
                } else {
                    // Down as well as Enter chooses a bar item that has no submenu.
                    Activate(t, 0);
                }
                return;
            case MenuKey::Escape: End(t, std::nullopt); return;
            case MenuKey::Up: return;
        }
    }
    switch (key) {
        case MenuKey::Up: l.mSelected = Step(l, l.mSelected, -1); CloseBelow(t, deepest); return;
        case MenuKey::Down: l.mSelected = Step(l, l.mSelected, 1); CloseBelow(t, deepest); return;
        case MenuKey::Right:
            if (const MenuItem* item = SelectedItem(l); item != nullptr && Opens(*item)) {
                OpenSubmenu(t, deepest, true);
            } else if (hasBar) {
                MoveOnBar(t, 1);
            }
            return;
        case MenuKey::Left:
            // Under a bar, level 1 is the bar item's own menu, so Left closes levels from 2 on and
            // otherwise moves along the bar. In a pop-up, anything from level 1 on is a submenu.
            if (deepest > (hasBar ? 1u : 0u)) {
                CloseBelow(t, deepest - 1);
            } else if (hasBar) {
                MoveOnBar(t, -1);
            }
            return;
        case MenuKey::Enter: Activate(t, deepest); return;
        case MenuKey::Escape:
            if (deepest == 0) {
                End(t, std::nullopt);
                return;
            }
            // One level closes per press, and its parent keeps the highlight on the item that
            // opened it.
            CloseBelow(t, deepest - 1);
            // Back on the bar, which stays highlighted until a second Escape.
            if (hasBar && t.mLevels.size() == 1) t.mBarOpen = false;
            return;
    }
}

// Looks in the deepest level alone, not in its parents. A zero is turned away because MnemonicOf
// returns 0 for items without a mnemonic, which would all match.
void TrackMnemonic(MenuTracker& t, char32_t upper) {
    if (t.mEnded || t.mLevels.empty() || upper == 0) return;
    const size_t deepest = t.mLevels.size() - 1;
    MenuLevel& l = t.mLevels[deepest];
    std::vector<int32_t> matches;
    for (size_t i = 0; i < l.mItems->size(); ++i)
        if (MnemonicOf((*l.mItems)[i]) == upper) matches.push_back(static_cast<int32_t>(i));
    if (matches.empty()) return;
    if (matches.size() > 1) {
        // Several items share the letter: each press highlights the next of them.
        auto next = std::upper_bound(matches.begin(), matches.end(), l.mSelected);
        // With matches 1 and 4, a selection of 1 moves to 4, and 4 wraps to 1. The indices were
        // collected in ascending order, as upper_bound needs.
        l.mSelected = next != matches.end() ? *next : matches.front();
        CloseBelow(t, deepest);
        return;
    }
    // A single match is highlighted and activated at once; if it is greyed, it is just
    // highlighted.
    l.mSelected = matches.front();
    CloseBelow(t, deepest);
    Activate(t, deepest);
}

}  // namespace ui
