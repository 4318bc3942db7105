#pragma once
// The layer tree's part of start-up, before the object roots are made: the payloads of the
// layer tree, the layer access of windows and text, the layer kind of save entries and the
// composition jobs of the worker pool.

void StartLayerTree();
