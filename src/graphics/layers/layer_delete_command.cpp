/*
 * Deletes layers, either for the script command or for callers that already hold a node. The
 * command resolves the name, marks the area and hands the node over. References held elsewhere are
 * dropped before the node is discarded.
 */
#include "graphics/layers/layer_commands.h"

#include "graphics/layers/layer.h"
#include "graphics/layers/layer_lookup.h"
#include "graphics/layers/layer_marks.h"
#include "graphics/text_links.h"
#include "script/argument_fetch.h"
#include "script/object_tree.h"
#include "window/layer_access.h"

namespace {

constexpr uint32_t kSlotLayerDelete = 3;
constexpr uint32_t kPath = 0, kIndex = 1;

// Visits the whole subtree, since discarding a group takes its children with it.
void ForgetReferences(const ObjectNode* node) {
    ForgetWindowLayer(node);
    LayerText().mLayerReleased(node);
    for (const ObjectNode* child = node->mFirstChild; child != nullptr; child = child->mNext) ForgetReferences(child);
}

}  // namespace

void DeleteLayerNode(ObjectNode* node) {
    // Every node is forgotten, not only the ones a window shows: a window's drag layer holds a
    // node too.
    ForgetReferences(node);
    DiscardNode(node);
}

int8_t LayerDeleteCommand() {
    if (FetchArguments(kSlotLayerDelete) != 0) return -1;
    const bool indexed = ArgGiven(kIndex) != 0;
    LayerLookup lookup;
    if (!LookUpLayer(IndexedLayerName(ArgString(kPath), indexed, ArgInt(kIndex)), !indexed, lookup)) return -1;
    // A name without a layer counts as success, so deleting twice does no harm.
    if (LayerOf(lookup.mNode) == nullptr) return 0;
    // The mark needs the node's place and size, so it comes before the deletion.
    MarkAreaInParent(lookup.mNode);
    DeleteLayerNode(lookup.mNode);
    return 0;
}
