/*
 * Ties the life of a MenuRecord to its tree node through a pair of payload handlers.
 */
#include "menus/menu_record.h"

#include "script/object_tree.h"

namespace {

void* CreateRecord(ObjectNode*) { return new MenuRecord; }
void DestroyRecord(void* payload) { delete static_cast<MenuRecord*>(payload); }

}  // namespace

MenuRecord* MenuOf(const ObjectNode* node) {
    // The kind must be checked before the cast, because the payload pointer carries no type.
    if (node == nullptr || node->mPayloadKind != PayloadKind::Menu) return nullptr;
    return static_cast<MenuRecord*>(node->mPayload);
}

void InstallMenuPayload() { SetPayloadHandlers(PayloadKind::Menu, {&CreateRecord, &DestroyRecord}); }
