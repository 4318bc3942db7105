#include "graphics/image_sets/image_set_commands.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "common/sjis.h"
#include "core/error_report.h"
#include "graphics/image_sets/image_set.h"
#include "graphics/image_sets/image_set_frame.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_lookup.h"
#include "graphics/layers/layer_marks.h"
#include "resource/data_file.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "script/object_path.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "script/variable_results.h"

namespace {

constexpr uint32_t kSlotLoad = 107, kSlotFree = 108, kSlotGet = 109;
// Argument ids; the layer is named the same way by all three commands.
constexpr uint32_t kLayer = 0, kIndex = 1, kFile = 2, kFrame = 3, kTarget = 2, kFrameCount = 3;

struct SetLayer {
    ObjectNode* mNode = nullptr;
    Layer* mLayer = nullptr;
};

// The layer of ids 0 and 1, resolved under "W0"; false after a report (a bad path, 101250).
bool FindSetLayer(uint32_t slot, SetLayer& out) {
    std::string path;
    const bool indexed = ArgGiven(kIndex) != 0;
    const int resolved = ResolvePath(path, IndexedLayerName(ArgString(kLayer), indexed, ArgInt(kIndex)), "W0", false);
    if (resolved < 0) return false;
    out.mNode = g_LayerRoot != nullptr ? FindNode(g_LayerRoot, path, resolved == 1 ? kFindFolder : kFindObject) : nullptr;
    out.mLayer = LayerOf(out.mNode);
    if (out.mLayer != nullptr) return true;
    ReportErrorAtF(101250, true, {CommandName(slot), path});
    return false;
}

// Names as the resource sources hold them: ASCII letters lowered, "/" as a backslash.
std::string SetFileName(std::string_view name) {
    std::string out = SjisLowerAsciiCopy(name);
    for (size_t i = 0; i < out.size(); i += SjisCharLength(out, i))
        if (out[i] == '/') out[i] = '\\';
    return out;
}

// Reads and attaches the set of id 2. A damaged set is refused before the layer's current set
// is released.
int8_t AttachSet(Layer& layer) {
    const std::string name = SetFileName(ArgString(kFile));
    std::vector<uint8_t> file;
    if (ReadDataFile(name, file) != 0) return -1;
    std::shared_ptr<ImageSet> set(new (std::nothrow) ImageSet);
    if (!set) {
        return Refuse(100010);
    }
    if (!ReadImageSet(std::move(file), *set)) {
        ReportErrorF(104010, true, {name});
        return -1;
    }
    set->mName = name;
    layer.mImageSet = std::move(set);
    return 0;
}

int8_t ShowFrame(ObjectNode* node, Layer& layer, int64_t frame) {
    const ImageSet& set = *layer.mImageSet;
    // A set without frames has nothing to show.
    if (set.mFrameCount <= 0) return 0;
    const auto shown = static_cast<size_t>(std::clamp<int64_t>(frame, 0, set.mFrameCount - 1));
    layer.mImage.mHasAlpha = set.mAlphaFlag == 1 ? 1 : 0;
    MarkAreaInParent(node);
    // A colour JPEG that does not decode is passed over without a message, as the library's
    // error exit leaves it; only the size and memory failures are reported.
    const int decoded = DecodeImageSetFrame(layer.mImage, set, shown, set.mName);
    MarkAreaInParent(node);
    return decoded < 0 ? -1 : 0;
}

}  // namespace

int8_t ImageSetLoadCommand() {
    if (FetchArguments(kSlotLoad) != 0) return -1;
    SetLayer target;
    if (!FindSetLayer(kSlotLoad, target)) return -1;
    if (ArgGiven(kFile) != 0 && AttachSet(*target.mLayer) != 0) return -1;
    if (ArgGiven(kFrame) == 0 || !target.mLayer->mImageSet) return 0;
    return ShowFrame(target.mNode, *target.mLayer, ArgInt(kFrame));
}

int8_t ImageSetFreeCommand() {
    if (FetchArguments(kSlotFree) != 0) return -1;
    SetLayer target;
    if (!FindSetLayer(kSlotFree, target)) return -1;
    target.mLayer->mImageSet.reset();
    return 0;
}

int8_t ImageSetGetCommand() {
    if (FetchArguments(kSlotGet) != 0) return -1;
    SetLayer target;
    if (!FindSetLayer(kSlotGet, target)) return -1;
    // The first selector given: the frame count (id 3), then V1, V2, V3 (ids 4 to 6).
    uint32_t selector = kFrameCount;
    while (selector <= kFrameCount + 3 && ArgGiven(selector) == 0) ++selector;
    if (selector > kFrameCount + 3) return 0;
    int64_t value = 0;
    if (const ImageSet* set = target.mLayer->mImageSet.get())
        value = selector == kFrameCount ? set->mFrameCount : set->mValues[selector - kFrameCount - 1];
    return WriteNumberResult(ArgTarget(kTarget), value);
}
