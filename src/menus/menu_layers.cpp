/*
 * Finds a layer by resolving its name to a path, stepping to the parent folder and searching there
 * for the last component.
 */
#include "menus/menu_layers.h"

#include "graphics/layers/layer.h"
#include "script/object_path.h"
#include "script/object_tree.h"
#include "script/state.h"

bool FindLayerOfEitherKind(std::string_view name, const Layer*& layer) {
    // Cleared first, so each failing return leaves it null.
    layer = nullptr;
    std::string path;
    if (ResolvePath(path, name, g_LayerPath, false) < 0 || g_LayerRoot == nullptr) return false;
    ObjectNode* parent = FindParent(path, g_LayerRoot);
    if (parent == nullptr) return false;
    layer = LayerOf(FindNode(parent, LastComponent(path), kFindEither));
    return true;
}
