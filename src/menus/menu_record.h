#pragma once
// The menu record, the payload of every node of the menu tree: a folder is a submenu, an
// object an item, and a node's order key its place among its siblings.

#include <cstddef>
#include <cstdint>
#include <string>

struct ObjectNode;

inline constexpr size_t kMenuTextLimit = 260;  // the caption's 261-byte buffer

struct MenuRecord {
    std::string mText;       // Shift-JIS; empty makes a separator
    uint16_t mVisible = 1;   // 0 leaves the item out of built menus
    uint16_t mEnabled = 256;  // 0 greys the item
    uint16_t mChecked = 0;   // 1 shows a check mark
    int64_t mCommandId = 0;  // reported (its low 32 bits) when the item is chosen
};

// The node's menu record, or null.
MenuRecord* MenuOf(const ObjectNode* node);
// Gives the menu tree's nodes their records (before the object roots are made).
void InstallMenuPayload();
