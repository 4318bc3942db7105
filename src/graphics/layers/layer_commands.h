#pragma once
// The layer commands: LAYER_SET (slot 1) creates, changes and loads layers; LAYER_DELETE
// (slot 3) deletes a layer or a group with everything inside it; LAYER_GET (slot 4) reads one
// property or pixel of a layer into a variable.

#include <cstdint>

struct ObjectNode;

int8_t LayerSetCommand();
int8_t LayerDeleteCommand();
int8_t LayerGetCommand();

// Deletes a layer node (with its subtree): no window and no message keeps a reference to any
// of them, the nodes leave the tree at once and are freed, with the records no other node
// shares, at the end of the script pass.
void DeleteLayerNode(ObjectNode* node);
