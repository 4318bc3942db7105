#pragma once
// Finding layers by the names scripts give: resolved against the layer directory (system
// variable 128), looked up in the layer tree.

#include <cstdint>
#include <string>
#include <string_view>

struct ObjectNode;

// The name, or the name followed by "." and the decimal index when one is given.
std::string IndexedLayerName(std::string_view name, bool indexed, int64_t index);

struct LayerLookup {
    std::string mPath;              // the resolved path
    bool mGroup = false;            // the name named a group (it ended in "/")
    ObjectNode* mParent = nullptr;  // the group that holds (or would hold) the layer
    ObjectNode* mNode = nullptr;    // null when there is no such layer
};

// Resolves and looks up a name (a group when it ends in "/" and `groupAllowed`); false after a
// reported resolution error (a space, a missing group on the way).
bool LookUpLayer(std::string_view name, bool groupAllowed, LayerLookup& out);
