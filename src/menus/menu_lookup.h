#pragma once
// Menu nodes by the names scripts give: resolved against the menu directory (system
// variable 131), looked up in the menu tree.

#include <cstdint>
#include <string>
#include <string_view>

struct ObjectNode;

struct MenuLookup {
    std::string mPath;              // the resolved path
    bool mFolder = false;           // the name ended in "/"
    ObjectNode* mParent = nullptr;  // the folder that holds (or would hold) the node
    ObjectNode* mNode = nullptr;    // null when there is no such node
};

// A folder or an object by the name's form, or either kind when `eitherKind`; false after a
// reported resolution error (a space, a missing folder on the way).
bool LookUpMenu(std::string_view name, bool eitherKind, MenuLookup& out);
