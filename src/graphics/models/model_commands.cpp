/*
 * Carries out two script commands on character models: one changes a model's player, the other
 * asks it a question and writes the answer to a script variable. Both fetch their arguments first,
 * resolve the layer from them and then call the library through the shared entry table. The state
 * text that the get command builds with SavedVariableField is what the set command takes apart
 * again with ForEachSavedVariable. Motion and timeline names are converted from CP932 to UTF-8 on
 * the way to the library; variable names pass unconverted in both directions.
 */
#include "graphics/models/model_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/sjis.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_lookup.h"
#include "graphics/models/state.h"
#include "script/argument_fetch.h"
#include "script/variable_results.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSetSlot = 12;
constexpr uint32_t kGetSlot = 13;

// Argument ids of MODEL_SET.
enum : uint32_t {
    kPath = 0,
    kIndex = 1,
    kFlag = 2,
    kSwitch212 = 4,
    kScale1 = 5,
    kScale2 = 6,
    kScale3 = 7,
    kTransform = 8,
    // The first of five consecutive ids, 9 to 13, reached as kTransformFirst + i; none of them may
    // be given another use.
    kTransformFirst = 9,
    kCall253 = 14,
    kName = 15,
    kStart = 16,
    kStop = 17,
    kTime = 18,
    kWeight = 19,
    kNames = 20,
    kValues = 21,
    kCount = 22,
    kState = 23,
};

// Argument ids of MODEL_GET.
enum : uint32_t {
    kGetName = 2,
    kTarget = 3,
    kAsk252 = 4,
    kMotion = 5,
    kTimeline = 6,
    kGetState = 7,
};

constexpr char kFieldMark[] = "\x81\x92";  // "￡"
constexpr float kFramesPerMs = 0.06f;
// Bounds the pairs one command sets, however large the count argument is.
constexpr size_t kPairLimit = 256;

bool Given(uint32_t id) { return ArgGiven(id) != 0; }

// The addressed layer: none when neither a name nor a number is given (`addressed` false), or
// when the node or its layer does not exist. False after a resolution error.
bool AddressedLayer(bool& addressed, Layer*& layer) {
    layer = nullptr;
    addressed = Given(kPath) || Given(kIndex);
    if (!addressed) return true;
    LayerLookup lookup;
    if (!LookUpLayer(IndexedLayerName(Given(kPath) ? ArgString(kPath) : "", Given(kIndex), ArgInt(kIndex)), false, lookup))
        return false;
    layer = LayerOf(lookup.mNode);
    return true;
}

// Milliseconds to frames: 500 gives 30.
float Frames(uint32_t id) { return static_cast<float>(ArgInt(id)) * kFramesPerMs; }

// Runs `call` on the player of every model-table entry that is the layer (every entry
// without a layer).
template <typename Call>
void ForEachEntry(bool addressed, const Layer* layer, Call call) {
    for (Layer* entry : g_ModelTable)
        if (entry != nullptr && (!addressed || entry == layer) && entry->mModelPlayer != nullptr) call(*entry);
}

// Needs a player. The layer remembers the names as the script gave them, while the library gets
// the UTF-8 copy. Start is handled before stop, so a command that gives both with the same kind
// and name ends with it stopped.
void StartAndStop(Layer& layer) {
    const ModelEntries& e = g_ModelEntries;
    void* player = layer.mModelPlayer;
    const std::string name = Given(kName) ? ArgString(kName) : "";
    const std::string utf8 = Cp932ToUtf8(name);
    if (Given(kStart) && Given(kName)) {
        if (ArgInt(kStart) == 2) {
            // One timeline is remembered per layer, so the previous one is stopped, with 0 frames,
            // before its name is overwritten.
            if (!layer.mModelTimeline.empty()) {
                e.mStopTimeline(player, Cp932ToUtf8(layer.mModelTimeline).c_str(), 0.0f, 0);
                layer.mModelTimeline.clear();
            }
            layer.mModelTimeline = name;
            // The weight is a percentage: 40 becomes 0.4, and without the argument it is 100, so
            // 1.0.
            layer.mTimelineWeight = static_cast<float>(Given(kWeight) ? ArgInt(kWeight) : 100) / 100.0f;
            e.mPlayMotion(player, utf8.c_str(), 3);
            e.mBlendTimeline(player, utf8.c_str(), 0.0f, Frames(kTime), 0, 0);
            e.mBlendTimeline(player, utf8.c_str(), layer.mTimelineWeight, Frames(kTime), 0, 0);
        } else if (ArgInt(kStart) == 1) {
            if (!layer.mModelMotion.empty()) e.mStopMotion(player, Cp932ToUtf8(layer.mModelMotion).c_str());
            layer.mModelMotion = name;
            e.mPlayMotion(player, utf8.c_str(), 1);
        }
    }
    if (Given(kStop) && Given(kName)) {
        if (ArgInt(kStop) == 2) {
            e.mStopTimeline(player, utf8.c_str(), Frames(kTime), 0);
            layer.mModelTimeline.clear();
        } else if (ArgInt(kStop) == 1) {
            e.mStopMotion(player, utf8.c_str());
            layer.mModelMotion.clear();
        }
    }
}

// Ids 20 to 22: up to COUNT pairs of a name array and a real array, stopping at the first
// pair without a name.
void SetVariables(Layer& layer) {
    const ArgumentTarget names = ArgTarget(kNames), values = ArgTarget(kValues);
    const VariableEntry* nameVar = FindVariable(names.mVariable);
    const VariableEntry* valueVar = FindVariable(values.mVariable);
    if (nameVar == nullptr || valueVar == nullptr) return;
    // The count is cut to the limit and to what is left of both arrays. Asked for 300, with 10
    // names from element 2 and 5 values from element 0, it goes 256, 8, 5. A start past an array's
    // end makes it negative and the loop does not run.
    int64_t count = std::min<int64_t>(ArgInt(kCount), static_cast<int64_t>(kPairLimit));
    count = std::min(count, nameVar->mCount - names.mElement);
    count = std::min(count, valueVar->mCount - values.mElement);
    for (int64_t i = 0; i < count; ++i) {
        const char* name = ReadString(names.mVariable, names.mElement + i);
        if (name == nullptr || name[0] == '\0') break;
        const auto value = static_cast<float>(ReadReal(values.mVariable, values.mElement + i));
        g_ModelEntries.mSetVariable(layer.mModelPlayer, name, value, Frames(kTime), 0);
    }
}

}  // namespace

// Fields alternate between name and value, and a field counts only when its mark is reached:
// "a￡1500￡" calls `set` with "a" and 1.5. Text after the last mark is dropped, and so is a name
// whose value never follows.
void ForEachSavedVariable(std::string_view text, const std::function<void(const std::string&, float)>& set) {
    std::string field, name;
    bool valueField = false;
    for (size_t i = 0; i < text.size();) {
        // Two-byte characters are stepped over whole, so the mark is found only on a character
        // boundary. In the bytes 83 81 92 86 the middle two look like the mark but belong to two
        // neighbouring characters. A lead byte at the very end is taken alone.
        const bool pair = IsSjisLeadByte(static_cast<uint8_t>(text[i])) && i + 1 < text.size();
        if (pair && text.compare(i, 2, kFieldMark) == 0) {
            if (valueField) {
                // Stays 0 when the field does not start with a number or the number does not fit;
                // "12x" reads as 12.
                int64_t value = 0;
                std::from_chars(field.data(), field.data() + field.size(), value);
                set(name, static_cast<float>(static_cast<double>(value) / 1000.0));
            } else {
                name = field;
            }
            valueField = !valueField;
            field.clear();
        } else {
            field.append(text.substr(i, pair ? 2 : 1));
        }
        i += pair ? 2 : 1;
    }
}

// The value is closed by a mark of its own, as the reader acts only on marks; this lets entries
// simply be joined together.
std::string SavedVariableField(std::string_view name, int64_t thousandths) {
    return std::string(name) + kFieldMark + std::to_string(thousandths) + kFieldMark;
}

// The flag and the three scales go to every model in the table when no layer is addressed;
// everything else needs the addressed layer's player and is skipped without one.
int8_t ModelSetCommand() {
    if (FetchArguments(kSetSlot) != 0) return -1;
    bool addressed = false;
    Layer* layer = nullptr;
    if (!AddressedLayer(addressed, layer)) return -1;
    if (addressed && layer == nullptr) return 0;
    // Tested after the arguments and the layer name, so errors in those return -1 with or without
    // the library.
    if (!g_ModelBridgePresent) return 0;
    const ModelEntries& e = g_ModelEntries;
    void* player = layer != nullptr ? layer->mModelPlayer : nullptr;

    if (player != nullptr) StartAndStop(*layer);
    if (player != nullptr && Given(kCall253) && ArgInt(kCall253) == 1) e.mCall253(player);
    if (Given(kFlag)) {
        const uint8_t flag = ArgInt(kFlag) != 0 ? 1 : 0;
        ForEachEntry(addressed, layer, [&](Layer& entry) {
            // Kept on the layer as well as sent to the player, as the scales below are.
            entry.mModelFlag = flag;
            e.mSetModelFlag(entry.mModelPlayer, flag);
        });
    }
    if (player != nullptr && Given(kSwitch212)) e.mSetSwitch(player, ArgInt(kSwitch212) != 0 ? 1 : 0);
    // Ties each argument id to its place in mModelScales and its library call: ids 5, 6 and 7 go
    // to places 0, 1 and 2.
    const struct {
        uint32_t mId;
        size_t mScale;
        model_abi::PlayerValue mCall;
    } scales[] = {{kScale1, 0, e.mSetScale1}, {kScale2, 1, e.mSetScale2}, {kScale3, 2, e.mSetScale3}};
    for (const auto& scale : scales) {
        if (!Given(scale.mId)) continue;
        // The factor is 1/256: 64 gives 0.25 and 256 gives 1.0. Larger values stay at 1.0 and
        // negative ones at 0.
        const float x = std::clamp(static_cast<float>(static_cast<double>(ArgInt(scale.mId)) * 0.00390625), 0.0f, 1.0f);
        ForEachEntry(addressed, layer, [&](Layer& entry) {
            entry.mModelScales[scale.mScale] = x;
            scale.mCall(entry.mModelPlayer, x);
        });
    }
    if (player != nullptr && Given(kTransform)) {
        if (ArgInt(kTransform) != 0) {
            // Values that are not given keep these defaults: with only id 10 given as 3, the call
            // gets 0, 3, 1, 1, 1. A kTransform of 0 clears the transform instead.
            float v[5] = {0, 1, 1, 1, 1};
            for (uint32_t i = 0; i < 5; ++i)
                if (Given(kTransformFirst + i)) v[i] = static_cast<float>(ArgInt(kTransformFirst + i));
            e.mSetTransform(player, v[0], v[1], v[2], v[3], v[4]);
        } else {
            e.mClearTransform(player);
        }
    }
    if (player != nullptr && Given(kNames) && Given(kValues)) SetVariables(*layer);
    // Comes after the arrays, so a variable named in both is set last from the saved text, with 0
    // frames instead of the time argument.
    if (player != nullptr && Given(kState)) {
        ForEachSavedVariable(ArgString(kState), [&](const std::string& name, float value) {
            e.mSetVariable(player, name.c_str(), value, 0.0f, 0);
        });
    }
    return 0;
}

// Answers one question per call: the first one given, in the order tested below. Without a layer,
// player or library it returns 0 and leaves the target variable unwritten.
int8_t ModelGetCommand() {
    if (FetchArguments(kGetSlot) != 0) return -1;
    bool addressed = false;
    Layer* layer = nullptr;
    if (!AddressedLayer(addressed, layer)) return -1;
    if (layer == nullptr || layer->mModelPlayer == nullptr || !g_ModelBridgePresent) return 0;
    const ModelEntries& e = g_ModelEntries;
    void* player = layer->mModelPlayer;
    const ArgumentTarget target = ArgTarget(kTarget);
    const std::string name = Cp932ToUtf8(Given(kGetName) ? ArgString(kGetName) : "");
    if (Given(kAsk252)) return WriteNumberResult(target, e.mAsk252(player) == 1 ? 1 : 0);
    if (Given(kMotion)) return WriteNumberResult(target, e.mMotionPlaying(player, name.c_str()) == 1 ? 1 : 0);
    if (Given(kTimeline)) {
        // Without a name the answer is 0 and the library is not asked.
        const bool yes = Given(kGetName) && e.mTimelinePlaying(player, name.c_str()) == 1;
        return WriteNumberResult(target, yes ? 1 : 0);
    }
    if (Given(kGetState)) {
        std::string text;
        const int32_t count = e.mVariableCount(player);
        for (int32_t i = 0; i < count; ++i) {
            const char* variable = e.mVariableName(player, i);
            if (variable == nullptr) continue;
            // Values are saved as whole thousandths, cut toward zero: 0.1239 is stored as 123 and
            // restored as 0.123, so finer digits are lost.
            const double value = static_cast<double>(e.mGetVariable(player, variable)) * 1000.0;
            text += SavedVariableField(variable, static_cast<int64_t>(std::trunc(value)));
        }
        return WriteTextResult(target, text);
    }
    return 0;
}
