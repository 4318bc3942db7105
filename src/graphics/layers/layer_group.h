#pragma once
// Groups: layers whose children are composed into their own buffer.

#include <cstdint>
#include <string_view>

struct Layer;
struct ObjectNode;

// A group node for the last component of `path` under `parent`, inserted by key, with a
// cleared buffer of width x height, all of it dirty. A group with a side of 0 has no buffer
// until it is given a size. Null after a report: 900020 without a path, the size box and 100010
// for a width above 8192, the allocation box and 104030 when memory is short.
ObjectNode* CreateGroupLayer(ObjectNode* parent, std::string_view path, int32_t width, int32_t height,
                             int64_t key);

// A new width or height for a group (LAYER_SET): the group is marked, takes the size and, when
// both sides are positive, a cleared buffer of that size; pending state of the whole tree takes
// effect and the group is composed at once. 0, or -1 after a report (the size stays as it was).
int SetGroupSize(ObjectNode* node, Layer& group, int32_t width, int32_t height, std::string_view path);
