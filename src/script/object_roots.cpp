/*
 * Builds the starting state of the object trees: a root and first folder for layers, sounds,
 * threads and menus, then the default paths for relative names. Payload handlers must be installed
 * before this runs, because the payloads are made here from whatever handlers are set at that
 * moment.
 */
#include "script/object_roots.h"

#include "script/exec_context.h"
#include "script/object_tree.h"
#include "script/state.h"

namespace {

// A root or first child whose payload kind has a maker gets its payload now.
void GivePayload(ObjectNode* node, PayloadKind kind) {
    const PayloadHandlers& handlers = PayloadHandlersOf(kind);
    // Without a maker the node keeps a null payload of kind None.
    if (handlers.mCreate != nullptr) SetNodePayload(node, kind, handlers.mCreate(node));
}

}  // namespace

void CreateObjectRoots() {
    g_LayerRoot = CreateRootNode();
    GivePayload(g_LayerRoot, PayloadKind::Screen);
    GivePayload(CreateNode(g_LayerRoot, "W0", 1, kNodeFolder), PayloadKind::Layer);

    g_SoundRoot = CreateRootNode();
    GivePayload(g_SoundRoot, PayloadKind::Sound);
    GivePayload(CreateNode(g_SoundRoot, "S0", 1, kNodeFolder), PayloadKind::Sound);

    g_ThreadRoot = CreateRootNode();
    CreateExecContext(g_ThreadRoot);
    CreateExecContext(CreateNode(g_ThreadRoot, "", 100, kNodeFolder));
    // Equal keys keep insertion order, so SYSTEM comes after the empty-named folder.
    CreateExecContext(CreateNode(g_ThreadRoot, "SYSTEM", 100, kNodeObject))->mIsSystem = 1;

    g_MenuRoot = CreateRootNode();
    GivePayload(g_MenuRoot, PayloadKind::Menu);
    GivePayload(CreateNode(g_MenuRoot, "M0", 0, kNodeFolder), PayloadKind::Menu);

    g_LayerPath = "W0";
    g_SoundPath = "S0";
    g_ThreadPath.clear();
    g_MenuPath = "M0";
}
