#pragma once
// Menus built from the menu tree: each visible child of a folder in key order becomes an
// item (an empty caption a greyed separator, a folder with children a submenu built the same
// way), greyed when it is not enabled and checked when its check is 1.

#include <cstdint>
#include <optional>

#include "platform/ui/menu.h"

struct ObjectNode;

// How many menus a build may still make (the top menu counts as one); a build that needs more
// ends where it met the limit, keeping what it had built.
struct MenuBudget {
    int32_t mLeft = 0;
    bool mExhausted = false;
};

// The items of `folder` appended to `menu`; false when the budget ran out.
bool BuildMenuItems(const ObjectNode* folder, MenuBudget& budget, ui::Menu& menu);

// Builds set 1 (the pop-up menu) or 2 (the notification-area menu) anew: a top menu with the
// item "MENUSET" (id 1) whose submenu holds the items of `folder`.
void BuildMenu(size_t set, const ObjectNode* folder);
// The menu a set shows: the submenu of its top menu's first item; nothing when not built.
std::optional<ui::Menu> SetMenuToShow(size_t set);
