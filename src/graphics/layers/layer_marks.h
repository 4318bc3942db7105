#pragma once
// Dirty marking: which part of which group must be composed again, and the pending state that
// takes effect at the next frame. Every layer change marks through these.

struct Layer;
struct ObjectNode;

// For the node and each ancestor: the whole layer is to be composed again.
void MarkLayerDirty(ObjectNode* node);
// For the node and each ancestor: the parent composes again the rectangle through which the
// change passes (the current node's whole rectangle in it), unless that lies outside it.
void MarkAreaInParent(ObjectNode* node);
// The whole layer is composed and presented again (a window repaint).
void MarkWholeLayerChanged(Layer& layer);
// The same for a group and every group inside it, whose marks were dropped while no window
// showed them.
void MarkGroupsChanged(ObjectNode* group);

// For the node list from `first` and, recursively, the children of groups: pending visibility
// and opacity that differ take effect (and their area is marked); the pending flags clear.
void ApplyPendingState(ObjectNode* first);
// For the node list from `first` and the children of groups: the marks of this presentation
// are cleared.
void ResetPresentRects(ObjectNode* first);
