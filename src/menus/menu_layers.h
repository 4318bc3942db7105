#pragma once
// The layers CURSOR and TRAY_ICON take their pictures from: a name resolved against the
// layer directory (system variable 128) and found as a layer or a layer group.

#include <string_view>

struct Layer;

// False after a reported resolution error; `layer` null when there is no such layer.
bool FindLayerOfEitherKind(std::string_view name, const Layer*& layer);
