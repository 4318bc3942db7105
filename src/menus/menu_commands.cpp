/*
 * Implements the script commands that define, pop up, delete and read menu nodes. Each fetches its
 * arguments, finds the node through LookUpMenu and then works on the node or its MenuRecord,
 * returning -1 when a step fails. Nodes are looked up anew on each call, so no pointer to one is
 * kept between commands. The pop-up command only builds a set and leaves a request; the menu
 * itself is shown later by ShowRequestedPopupMenu.
 */
#include "menus/menu_commands.h"

#include "script/assignment_operators.h"
#include "script/current_command.h"
#include "common/sjis.h"
#include "menus/build_menu.h"
#include "menus/menu_lookup.h"
#include "menus/menu_record.h"
#include "menus/popup_menu.h"
#include "menus/state.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "common/kbn_layout.h"
#include "script/object_tree.h"
#include "script/variable_store.h"
#include "core/error_report.h"

namespace {

constexpr uint32_t kSlotDefine = 63, kSlotPopup = 64, kSlotDelete = 65, kSlotGet = 66;

// Argument ids of MENU_DEFINE.
enum : uint32_t { kDefinePath = 0, kCaption = 1, kKey = 2, kVisible = 3, kEnabled = 4, kChecked = 5, kId = 6 };
// Argument ids of MENU_GET.
enum : uint32_t {
    kGetTarget = 0, kGetPath = 1, kGetCaption = 2, kGetExists = 3, kGetKey = 4, kGetVisible = 5, kGetEnabled = 6,
    kGetChecked = 7, kGetId = 8,
};

bool Given(uint32_t id) { return ArgGiven(id) != 0; }

// The new order key: the size operator (set, add, subtract, multiply, divide; a zero divisor and
// any other operator keep the old key), where subtracting, multiplying and dividing give 1
// instead of a key of 0 or below.
int64_t OrderKey(int64_t old, uint8_t op, int64_t value) {
    if (op > 4) return old;
    int64_t key = old;
    ApplyIntOperator(op, key, value);
    // Subtracting 8 from a key of 5 gives -3, which becomes 1; setting a key to -3 directly keeps
    // -3.
    return op >= 2 && key <= 0 ? 1 : key;
}

std::string Caption(const char* text) {
    std::string_view caption(text);
    // A Shift-JIS character can take two bytes, so the length comes from SjisCutLength and not
    // from a bare cut at the limit.
    return std::string(caption.substr(0, SjisCutLength(caption, kMenuTextLimit)));
}

}  // namespace

int8_t MenuDefineCommand() {
    if (FetchArguments(kSlotDefine) != 0) return -1;
    MenuLookup lookup;
    if (!LookUpMenu(ArgString(kDefinePath), false, lookup)) return -1;
    ObjectNode* node = lookup.mNode;
    const bool keyGiven = Given(kKey);
    // A node that does not exist yet counts as having key 1, so adding 4 creates it with key 5.
    // The key is worked out first because CreateNode needs it.
    const int64_t key = keyGiven ? OrderKey(node != nullptr ? node->mKey : 1, ArgOperator(kKey), ArgInt(kKey)) : 0;
    // Siblings are kept in key order, so the key is changed through the tree's own function and
    // not by writing mKey.
    if (node != nullptr && keyGiven) ChangeKey(node, key);
    if (node == nullptr) {
        // A new node needs both a caption and a key. Both are checked before CreateNode, so a
        // refused call leaves the tree unchanged.
        if (!Given(kCaption)) {
            ReportErrorAtF(100260, true, {CommandName(kSlotDefine), lookup.mPath});
            return -1;
        }
        if (!keyGiven) {
            ReportErrorAtF(100240, true, {CommandName(kSlotDefine)});
            return -1;
        }
        node = CreateNode(lookup.mParent, LastComponent(lookup.mPath), key, lookup.mFolder ? kNodeFolder : kNodeObject);
        if (node == nullptr) return -1;
        // The node owns the record from here on; the destroy handler registered for menu payloads
        // is what deletes it.
        SetNodePayload(node, PayloadKind::Menu, new MenuRecord);
    }
    MenuRecord* record = MenuOf(node);
    if (record == nullptr) return 0;
    if (Given(kCaption)) record->mText = Caption(ArgString(kCaption));
    // The three flags keep the low 16 bits of the argument, so 65536 is stored as 0 and would hide
    // the item. Arguments that are not given leave their fields alone.
    if (Given(kVisible)) record->mVisible = static_cast<uint16_t>(ArgInt(kVisible));
    if (Given(kEnabled)) record->mEnabled = static_cast<uint16_t>(ArgInt(kEnabled));
    if (Given(kChecked)) record->mChecked = static_cast<uint16_t>(ArgInt(kChecked));
    if (Given(kId)) record->mCommandId = ArgInt(kId);
    return 0;
}

int8_t MenuPopupCommand() {
    if (FetchArguments(kSlotPopup) != 0) return -1;
    MenuLookup lookup;
    if (!LookUpMenu(ArgString(0), true, lookup)) return -1;
    // A missing node, or a second argument other than 1, does nothing and still counts as success.
    if (lookup.mNode == nullptr || ArgInt(1) != 1) return 0;
    // The set gets its own converted copy of the items, so it does not depend on the nodes when it
    // is shown later. It is built before the request that refers to it.
    BuildMenu(kPopupMenuSet, lookup.mNode);
    RequestPopupMenuAtPointer(kPopupMenuSet);
    return 0;
}

int8_t MenuDeleteCommand() {
    if (FetchArguments(kSlotDelete) != 0) return -1;
    MenuLookup lookup;
    if (!LookUpMenu(ArgString(0), false, lookup)) return -1;
    // A folder goes with everything below it; the records go with their nodes.
    if (lookup.mNode != nullptr) DiscardNode(lookup.mNode);
    return 0;
}

int8_t MenuGetCommand() {
    if (FetchArguments(kSlotGet) != 0) return -1;
    if (!Given(kGetTarget)) return 0;
    const ArgumentTarget target = ArgTarget(kGetTarget);
    MenuLookup lookup;
    if (!LookUpMenu(ArgString(kGetPath), false, lookup)) return -1;
    // MenuOf accepts a null node, so a missing node ends in the same branch and empties the target
    // variable.
    const MenuRecord* record = MenuOf(lookup.mNode);
    if (record == nullptr) {
        WriteEmptyTarget(target);
        return 0;
    }
    const bool textTarget = VariableType(target.mVariable) == kbn::kTypeString;
    // Writes a numeric answer, or reports an error and fails the command when the target is a
    // string variable.
    auto number = [&](int64_t value) -> int8_t {
        if (textTarget) {
            ReportErrorAt(101140, true);
            return -1;
        }
        WriteNumberTarget(target, value);
        return 0;
    };
    // The first selector given in this order is the only one answered. Existence can answer a
    // plain 1, because a missing record has already returned above.
    if (Given(kGetExists)) return number(1);
    if (Given(kGetVisible)) return number(record->mVisible);
    if (Given(kGetEnabled)) return number(record->mEnabled);
    if (Given(kGetKey)) return number(lookup.mNode->mKey);
    if (Given(kGetChecked)) return number(record->mChecked);
    if (Given(kGetId)) return number(record->mCommandId);
    // Reached only when no numeric selector was given. With a target that is not a string, nothing
    // is written and the command succeeds.
    if (Given(kGetCaption) && textTarget)
        WriteString(target.mVariable, target.mElement, record->mText.data(), record->mText.size());
    return 0;
}
