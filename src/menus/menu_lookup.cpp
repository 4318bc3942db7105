/*
 * Resolves a script's menu name, then finds its parent folder and last the node inside that
 * parent.
 */
#include "menus/menu_lookup.h"

#include "script/object_path.h"
#include "script/object_tree.h"
#include "script/state.h"

bool LookUpMenu(std::string_view name, bool eitherKind, MenuLookup& out) {
    out = MenuLookup{};
    int resolved = ResolvePath(out.mPath, name, g_MenuPath, false);
    if (resolved < 0 || g_MenuRoot == nullptr) return false;
    out.mFolder = resolved == 1;
    out.mParent = FindParent(out.mPath, g_MenuRoot);
    if (out.mParent == nullptr) return false;
    // "a/b/" finds only a folder and "a/b" only an object, unless the caller accepts either.
    uint8_t mode = eitherKind ? kFindEither : (out.mFolder ? kFindFolder : kFindObject);
    out.mNode = FindNode(out.mParent, LastComponent(out.mPath), mode);
    return true;
}
