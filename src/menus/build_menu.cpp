/*
 * Turns a folder of menu nodes into ui::Menu trees by a depth-first walk and keeps the finished
 * trees in g_MenuSets. BuildMenuItems calls itself for each subfolder with the same MenuBudget, so
 * the limit covers the whole tree and not one level. BuildMenu wraps the result in an outer item,
 * and SetMenuToShow takes that wrapper off again, so a set has to be built before it can be shown.
 */
#include "menus/build_menu.h"

#include <cstdio>

#include "common/cp932.h"
#include "menus/menu_record.h"
#include "menus/state.h"
#include "script/object_tree.h"

namespace {

constexpr uint32_t kMenuSetItemId = 1;

}  // namespace

bool BuildMenuItems(const ObjectNode* folder, MenuBudget& budget, ui::Menu& menu) {
    for (const ObjectNode* child = folder != nullptr ? folder->mFirstChild : nullptr; child != nullptr;
         child = child->mNext) {
        const MenuRecord* record = MenuOf(child);
        // A hidden folder is skipped with everything below it and costs no budget.
        if (record == nullptr || record->mVisible == 0) continue;
        ui::MenuItem item;
        item.mId = static_cast<uint32_t>(record->mCommandId);
        item.mGreyed = record->mEnabled == 0;
        item.mChecked = record->mChecked == 1;
        if (record->mText.empty()) {
            item.mSeparator = true;
            item.mGreyed = true;
        } else {
            item.mLabel = Cp932ToUtf8(record->mText);
        }
        // A folder with an empty caption is already a separator here, so its children are not
        // visited.
        if (!item.mSeparator && child->mKind == kNodeFolder && child->mChildCount > 0) {
            if (budget.mLeft <= 0) {
                budget.mExhausted = true;
                return false;
            }
            --budget.mLeft;
            item.mSubmenu = true;
            ui::Menu submenu;
            bool whole = BuildMenuItems(child, budget, submenu);
            item.mItems = std::move(submenu.mItems);
            menu.mItems.push_back(std::move(item));
            // The partial submenu was pushed first, so it is kept; returning false stops the outer
            // levels from adding later siblings.
            if (!whole) return false;
            continue;
        }
        menu.mItems.push_back(std::move(item));
    }
    return true;
}

void BuildMenu(size_t set, const ObjectNode* folder) {
    MenuSet& built = g_MenuSets[set];
    built = MenuSet{};
    // 128 - 2 leaves 126 submenus for the folder's own tree.
    MenuBudget budget{kMenusPerSet - 2};  // the top menu and the submenu it holds
    ui::Menu items;
    if (!BuildMenuItems(folder, budget, items)) {
        std::fprintf(stderr, "kavori: a menu needs more than %d menus; the items past the last one are left out\n",
                     kMenusPerSet);
    }
    ui::MenuItem menuSet;
    menuSet.mLabel = "MENUSET";
    menuSet.mId = kMenuSetItemId;
    menuSet.mSubmenu = true;
    menuSet.mItems = std::move(items.mItems);
    built.mTop.mItems.push_back(std::move(menuSet));
    built.mBuilt = true;
}

std::optional<ui::Menu> SetMenuToShow(size_t set) {
    if (set >= g_MenuSets.size() || !g_MenuSets[set].mBuilt || g_MenuSets[set].mTop.mItems.empty()) return std::nullopt;
    return ui::Menu{g_MenuSets[set].mTop.mItems.front().mItems};
}
