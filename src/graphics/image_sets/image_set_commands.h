#pragma once
// The image set commands: IMAGESET_LOAD (slot 107) attaches a set to a layer and selects the
// frame the layer shows, IMAGESET_FREE (slot 108) releases it, IMAGESET_GET (slot 109) reads
// the frame count or one of the set's values V1..V3.

#include <cstdint>

int8_t ImageSetLoadCommand();
int8_t ImageSetFreeCommand();
int8_t ImageSetGetCommand();

