#pragma once
// Composition of a group: its children, bottom to top, blended into the group's own buffer
// inside the group's dirty rectangle, row bands on the worker pool (jobs 101..104).

struct ObjectNode;

// Composes the group (and, first, each child group). `nested` is false for a window's screen
// layer. 0, or -1 after a report (a rule layer of another size: 100310; a rule name that does
// not resolve).
int ComposeLayer(ObjectNode* groupNode, bool nested);

// The worker jobs 101 (opaque), 102 (opaque with a rule), 103 (alpha), 104 (alpha with a rule).
void RegisterCompositionJobs();
