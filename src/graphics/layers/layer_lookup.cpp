/*
 * Turns a name from a script into a place in the layer tree: the path is resolved against
 * g_LayerPath, the parent group is found from g_LayerRoot, and the last component is looked up in
 * it.
 */
#include "graphics/layers/layer_lookup.h"

#include "script/object_path.h"
#include "script/object_tree.h"
#include "script/state.h"

std::string IndexedLayerName(std::string_view name, bool indexed, int64_t index) {
    std::string result(name);
    if (indexed) result += "." + std::to_string(index);
    return result;
}

bool LookUpLayer(std::string_view name, bool groupAllowed, LayerLookup& out) {
    out = LayerLookup{};
    int resolved = ResolvePath(out.mPath, name, g_LayerPath, false);
    if (resolved < 0 || g_LayerRoot == nullptr) return false;
    out.mGroup = resolved == 1 && groupAllowed;
    out.mParent = FindParent(out.mPath, g_LayerRoot);
    if (out.mParent == nullptr) return false;
    // A missing layer still gives true with a null node, so the caller can create it under
    // mParent.
    out.mNode = FindNode(out.mParent, LastComponent(out.mPath), out.mGroup ? kFindFolder : kFindObject);
    return true;
}
