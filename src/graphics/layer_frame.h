#pragma once
// The layer tree's part of every frame.

// Applies the state that layer commands left pending for this frame.
void ApplyPendingLayerState();
