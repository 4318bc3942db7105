// A layer entry made of the fuzz bytes: a 32-bit unpacked size, then the entry's zlib data,
// restored into a layer of a small tree (SAVE_LOAD's layer kind); and the same bytes read as a
// payload that is already unpacked.

#include <cstdint>
#include <span>

#include "common/byte_reader.h"
#include "config/state.h"
#include "core/error_report.h"
#include "core/state.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_save.h"
#include "graphics/layers/layer_startup.h"
#include "platform/ui/message_box.h"
#include "script/object_roots.h"
#include "script/object_tree.h"
#include "script/save_entry_kinds.h"
#include "script/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ui::SetHeadless(true);
    ResetShellState();
    ResetErrorReportState();
    ResetScriptState();
    g_GameWidth = 16;
    g_GameHeight = 8;
    StartLayerTree();
    CreateObjectRoots();
    ObjectNode* node = CreateNode(FindChild(g_LayerRoot, "W0"), "a", 1, kNodeObject);
    CreateLayerRecord(node);

    std::span<const uint8_t> bytes(data, size);
    Layer read;
    ReadLayerPayload(bytes, read);
    uint32_t unpacked = 0;
    if (ReadLe32At(bytes, 0, unpacked)) {
        SaveSubject subject;
        subject.mLayer = node;
        subject.mLayerPath = "W0/a";
        LayerSaveKind().mRestore(bytes.subspan(4), unpacked, subject);
    }
    FreeDiscardedNodes();
    FreeAllNodes();
    return 0;
}
