/*
 * Answers the front end's scopes, variables, setVariable and evaluate requests. ScopesBody stores
 * one container per scope in g_VariableContainers, and its position there becomes the reference
 * that VariablesBody and SetVariableBody look up again. Expanding an array adds a further
 * container for each part that still has dimensions left, so the list grows until
 * ForgetVariableReferences empties it. Containers hold ids, levels and element numbers instead of
 * pointers, and the thread and frame are searched for anew on each request. Variable reads and
 * writes run inside a FrameScope, while parameters are taken straight from the call frame.
 * Failures leave as RequestError.
 */
#include "debugger/variable_view.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "common/cp932.h"
#include "common/kbn_layout.h"
#include "debugger/state.h"
#include "debugger/thread_view.h"
#include "script/exec_context.h"
#include "script/state.h"
#include "script/variable_file.h"
#include "script/variable_store.h"

namespace {

// Indexed by a variable's type number, and by kind + 1 for call parameters, whose kinds follow the
// order of kKindLetters.
constexpr const char* kTypeNames[] = {"", "int", "real", "str"};
constexpr char kKindLetters[] = "IRS";

// Bounds on what a front end can make the engine hold or build: references (made again on
// every request while the game runs) and the elements of one answer (it pages through more).
constexpr size_t kMaxContainers = 1u << 20;
constexpr int64_t kMaxElementsShown = 10000;

// The reference is the list's size after the push, so the first one is 1. That leaves 0 free for
// values that have nothing to expand.
int64_t AddContainer(const VariableContainer& container) {
    if (g_VariableContainers.size() >= kMaxContainers) throw RequestError("too many variables references; stop the game anew");
    g_VariableContainers.push_back(container);
    return static_cast<int64_t>(g_VariableContainers.size());
}

// The result points into a vector that AddContainer may reallocate, so a caller that adds
// containers while using it must take a copy.
const VariableContainer& ContainerOf(int64_t reference) {
    if (reference < 1 || reference > static_cast<int64_t>(g_VariableContainers.size()))
        throw RequestError("no such variables reference");
    return g_VariableContainers[static_cast<size_t>(reference - 1)];
}

// std::to_chars gives the shortest text that reads back as the same double. A whole number such as
// 3 comes out as "3" and gets ".0" to tell it from an int. Texts with an exponent, and "inf" or
// "nan" (both contain an n), stay as they are.
std::string ShowReal(double value) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    std::string shown(text, ec == std::errc() ? end : text);
    if (shown.find_first_of(".eEn") == std::string::npos) shown += ".0";
    return shown;
}

std::string ShowText(const std::string& sjis) {
    std::string shown = "\"";
    for (char c : Cp932ToUtf8(sjis)) {
        // Compared as unsigned, so that the bytes of multi-byte UTF-8 characters (0x80 and above)
        // don't count as control characters and pass through unchanged. A byte 0x07 is shown as
        // \x07.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') shown += {'\\', c};
        else if (c == '\n') shown += "\\n";
        else if (c == '\t') shown += "\\t";
        else if (byte < 0x20 || byte == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

// The product of the sizes of the dimensions after `dimension`: the distance between two
// neighbours of that dimension.
int64_t Stride(const VariableEntry& entry, uint8_t dimension) {
    // For sizes 3, 4, 5 the strides are 20, 5 and 1. The last dimension has nothing after it, so
    // the loop doesn't run and neighbours are adjacent.
    int64_t stride = 1;
    for (uint8_t k = static_cast<uint8_t>(dimension + 1); k < entry.mDimCount; ++k) stride *= entry.mDims[k];
    return stride;
}

// Lists only the dimensions still to be expanded: an int array of 3 by 4 gives "int[3, 4]" from 0
// and "int[4]" from 1. The type is capped at 3 to keep the index inside kTypeNames.
std::string ShapeText(const VariableEntry& entry, uint8_t from) {
    std::string text = std::string(kTypeNames[std::min<uint8_t>(entry.mType, 3)]) + "[";
    for (uint8_t k = from; k < entry.mDimCount; ++k) text += (k > from ? ", " : "") + std::to_string(entry.mDims[k]);
    return text + "]";
}

// "list[1, 2]": the expression of one element of a part of an array.
std::string ElementName(const VariableContainer& part, int64_t element) {
    // Turns the flat element number back into subscripts. In an array of 3 by 4, element 7 gives 7
    // / 4 % 3 = 1 and 7 / 1 % 4 = 3, hence "[1, 3]".
    const VariableEntry& entry = *FindVariable(part.mVariable);
    std::string name = VariableNameOf(part.mVariable) + "[";
    for (uint8_t k = 0; k < entry.mDimCount; ++k)
        name += (k > 0 ? ", " : "") + std::to_string(element / Stride(entry, k) % entry.mDims[k]);
    return name + "]";
}

// The variable must exist, since its entry is used unchecked. Callers hold a FrameScope, so a
// system variable is read at the chosen frame. A null string leaves the text empty.
WatchValue ReadElement(uint32_t number, int64_t element) {
    WatchValue value;
    value.mType = FindVariable(number)->mType;
    if (value.mType == kbn::kTypeInt) value.mInt = ReadInt(number, element);
    else if (value.mType == kbn::kTypeReal) value.mReal = ReadReal(number, element);
    else if (const char* text = ReadString(number, element)) value.mText = text;
    return value;
}

// One variable, or one part of an array, as an entry of a variables answer.
Json ShowPart(const std::string& name, const std::string& evaluateName, uint32_t number, uint8_t dimension,
              int64_t first, const VariableContainer& parent) {
    // `dimension` counts the subscripts already fixed and `first` is the flat number of the first
    // element they lead to. While dimensions remain, the answer is a shape with a reference; once
    // all are fixed, or for a plain variable, it is the value itself.
    const VariableEntry& entry = *FindVariable(number);
    Json out = {{"name", name}, {"evaluateName", evaluateName}};
    if (dimension < entry.mDimCount) {
        // Copied from the parent to keep its thread, level and script, which later reads and
        // assignments through this part need.
        VariableContainer part = parent;
        part.mKind = VariableContainer::Kind::Array;
        part.mVariable = number;
        part.mDimension = dimension;
        part.mFirstElement = first;
        out["value"] = ShapeText(entry, dimension);
        out["type"] = ShapeText(entry, dimension);
        out["variablesReference"] = AddContainer(part);
        out["indexedVariables"] = entry.mDims[dimension];
        return out;
    }
    out["value"] = ShowValue(ReadElement(number, first));
    out["type"] = kTypeNames[std::min<uint8_t>(entry.mType, 3)];
    out["variablesReference"] = 0;
    return out;
}

// The variables of a scope: the records of the variable file that belong to it.
bool InScope(const VariableRecord& record, const VariableContainer& scope) {
    // System variables are told apart by number alone, before the record's scope is looked at. Of
    // the others, scope 2 belongs to one script and shows under Locals for that script only; the
    // remaining scopes are all Globals.
    if (scope.mKind == VariableContainer::Kind::System) return record.mNumber < kbn::kFirstUserVariable;
    if (record.mNumber < kbn::kFirstUserVariable) return false;
    if (scope.mKind == VariableContainer::Kind::Locals) return record.mScope == 2 && record.mScript == scope.mScript;
    return record.mScope != 2;
}

// A record can exist before its variable has a type or elements. Callers check this before they
// use the entry without a null test or read element 0.
bool Declared(uint32_t number) {
    const VariableEntry* entry = FindVariable(number);
    return entry != nullptr && entry->mType >= kbn::kTypeInt && entry->mType <= kbn::kTypeString && entry->mCount > 0;
}

// Null when the thread has ended or has no frame at that level, which ShowParameters answers with
// an empty list.
const CallFrame* FrameOfContainer(const VariableContainer& scope) {
    const ExecContext* context = ContextOfThread(FindThread(scope.mThreadId));
    return context != nullptr ? FindCallFrame(*context, scope.mLevel) : nullptr;
}

Json ShowParameters(const VariableContainer& scope) {
    Json out = Json::array();
    const CallFrame* frame = FrameOfContainer(scope);
    if (frame == nullptr) return out;
    // The first pass lists what the call was given, the second what came back. The names built
    // here ("I1", "returned S2") are the ones FindTarget parses, so both must change together.
    for (int returned = 0; returned < 2; ++returned) {
        const auto& counts = returned ? frame->mReturnCounts : frame->mParamCounts;
        const auto& given = returned ? frame->mReturnGiven : frame->mParamGiven;
        for (size_t kind = 0; kind < 3; ++kind) {
            // The count is capped at the size of the frame's arrays, so a larger count can't read
            // past them.
            for (size_t i = 0; i < std::min<size_t>(counts[kind], kCallParameters); ++i) {
                // Values not given are left out without renumbering the rest: with only the first
                // and third int given, the list shows I1 and I3.
                if (given[kind][i] == 0) continue;
                WatchValue value;
                value.mType = static_cast<uint8_t>(kbn::kTypeInt + kind);
                if (kind == 0) value.mInt = returned ? frame->mIntReturns[i] : frame->mIntParams[i];
                if (kind == 1) value.mReal = returned ? frame->mRealReturns[i] : frame->mRealParams[i];
                if (kind == 2) value.mText = returned ? frame->mStringReturns[i] : frame->mStringParams[i];
                std::string name = std::string(returned ? "returned " : "") + kKindLetters[kind] + std::to_string(i + 1);
                out.push_back({{"name", name}, {"value", ShowValue(value)}, {"type", kTypeNames[kind + 1]}, {"variablesReference", 0}});
            }
        }
    }
    return out;
}

// A container's frame: its thread and the script of its frame, for reads of system variables.
ObjectNode* ThreadOfContainer(const VariableContainer& container) { return FindThread(container.mThreadId); }

// What `name` of a container is: a variable and element. False when it names no writable value.
struct Target {
    uint32_t mVariable = 0;
    int64_t mElement = 0;
    // When set, mKind, mIndex and mReturned select the value inside this frame and the variable
    // fields are unused. When null, mVariable and mElement apply.
    CallFrame* mFrame = nullptr;  // a parameter
    size_t mKind = 0, mIndex = 0;
    bool mReturned = false;
};

// Resolves a name exactly as the container's own listing shows it, and throws RequestError when it
// can't be set there, so a returned target can be used directly.
Target FindTarget(const VariableContainer& container, const std::string& name) {
    Target target;
    if (container.mKind == VariableContainer::Kind::Parameters) {
        const ExecContext* context = ContextOfThread(ThreadOfContainer(container));
        std::string rest = name;
        target.mReturned = rest.starts_with("returned ");
        // Cuts the nine characters of "returned ". For "returned S2" the rest is "S2", giving kind
        // 2 and index 1.
        if (target.mReturned) rest = rest.substr(9);
        // std::strchr also finds the terminating NUL when asked for a NUL character, which is why
        // the check below tests *letter as well as the pointer.
        const char* letter = rest.empty() ? nullptr : std::strchr(kKindLetters, rest[0]);
        size_t index = 0;
        auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), index);
        if (context == nullptr || letter == nullptr || *letter == '\0' || ec != std::errc() || end != rest.data() + rest.size() ||
            index < 1 || index > kCallParameters)
            throw RequestError("no parameter " + name);
        // The lookup hands out a const frame, but SetVariableBody writes the new value into it.
        target.mFrame = const_cast<CallFrame*>(FindCallFrame(*context, container.mLevel));
        target.mKind = static_cast<size_t>(letter - kKindLetters);
        target.mIndex = index - 1;
        if (target.mFrame == nullptr) throw RequestError("no parameter " + name);
        return target;
    }
    if (container.mKind == VariableContainer::Kind::Array) {
        const VariableEntry& entry = *FindVariable(container.mVariable);
        // Stays -1 when the name is not in brackets or no number can be read, and the range check
        // then refuses it.
        int64_t index = -1;
        if (name.size() > 2 && name.front() == '[' && name.back() == ']')
            std::from_chars(name.data() + 1, name.data() + name.size() - 1, index);
        // Only the last dimension has single elements to set; in an outer dimension an index names
        // a whole part. For the row starting at element 8, "[1]" leads to element 9.
        if (index < 0 || index >= entry.mDims[container.mDimension] || container.mDimension + 1 != entry.mDimCount)
            throw RequestError("no element " + name + " to set here");
        target.mVariable = container.mVariable;
        target.mElement = container.mFirstElement + index;
        return target;
    }
    // The same InScope test as in the listing, so a name used by several scopes resolves to the
    // one the container stands for. mElement stays 0, the only element of a plain variable.
    for (const VariableRecord& record : g_VariableRecords) {
        if (!InScope(record, container) || VariableNameOf(record.mNumber) != name) continue;
        if (record.mNumber < kbn::kFirstUserVariable) throw RequestError("system variables are computed by the engine");
        if (!Declared(record.mNumber)) throw RequestError("the variable " + name + " is not declared yet");
        if (FindVariable(record.mNumber)->mDimCount > 0) throw RequestError("set the elements of an array one by one");
        target.mVariable = record.mNumber;
        return target;
    }
    throw RequestError("no variable " + name + " here");
}

}  // namespace

// Types other than int and real are shown as text, which is taken to be Shift-JIS.
std::string ShowValue(const WatchValue& value) {
    if (value.mType == kbn::kTypeInt) return std::to_string(value.mInt);
    if (value.mType == kbn::kTypeReal) return ShowReal(value.mReal);
    return ShowText(value.mText);
}

// Numbering starts again at 1 afterwards, so a reference kept from before could name a different
// container.
void ForgetVariableReferences() { g_VariableContainers.clear(); }

Json ScopesBody(const Json& arguments) {
    ObjectNode* thread = nullptr;
    FramePlace place;
    if (!FindFrame(RequiredInt(arguments, "frameId"), thread, place)) throw RequestError("no such frame");
    VariableContainer scope;
    scope.mThreadId = ThreadIdOf(*thread);
    scope.mLevel = place.mLevel;
    scope.mScript = static_cast<int32_t>(place.mScript);
    Json scopes = Json::array();
    struct Shown {
        VariableContainer::Kind mKind;
        const char* mName;
        const char* mHint;
    };
    static constexpr Shown kScopes[] = {{VariableContainer::Kind::Parameters, "Parameters", "arguments"},
                                        {VariableContainer::Kind::Locals, "Locals", "locals"},
                                        {VariableContainer::Kind::Globals, "Globals", "globals"},
                                        {VariableContainer::Kind::System, "System", "registers"}};
    for (const Shown& shown : kScopes) {
        // One container is reused for the four scopes, as AddContainer stores a copy; only the
        // kind differs.
        scope.mKind = shown.mKind;
        scopes.push_back({{"name", shown.mName}, {"presentationHint", shown.mHint}, {"variablesReference", AddContainer(scope)},
                          {"expensive", shown.mKind == VariableContainer::Kind::System}});
    }
    return {{"scopes", std::move(scopes)}};
}

Json VariablesBody(const Json& arguments) {
    // A copy, because ShowPart adds containers to the same list while this one is still in use.
    const VariableContainer container = ContainerOf(RequiredInt(arguments, "variablesReference"));
    Json out = Json::array();
    if (container.mKind == VariableContainer::Kind::Parameters) return {{"variables", ShowParameters(container)}};
    // Must stay alive through all the reads below, so that they see this frame's depths and their
    // error reports are taken.
    FrameScope frame(ThreadOfContainer(container), container.mLevel);
    if (container.mKind == VariableContainer::Kind::Array) {
        const VariableEntry& entry = *FindVariable(container.mVariable);
        const int64_t size = entry.mDims[container.mDimension];
        const int64_t start = std::clamp<int64_t>(OptionalInt(arguments, "start").value_or(0), 0, size);
        int64_t count = OptionalInt(arguments, "count").value_or(0);
        // A missing, zero or negative count means the rest. Comparing with size - start avoids
        // adding two numbers from the request, which could overflow. With 25000 elements, start
        // 24000 and count 5000 give 1000; no start and no count give the first 10000.
        if (count <= 0 || count > size - start) count = size - start;
        count = std::min(count, kMaxElementsShown);
        const int64_t stride = Stride(entry, container.mDimension);
        const bool leaf = container.mDimension + 1 == entry.mDimCount;
        for (int64_t i = start; i < start + count; ++i) {
            // Flat number of the part's first element: in an array of 3 by 4, index 2 of the outer
            // dimension starts at 0 + 2 * 4 = 8.
            const int64_t first = container.mFirstElement + i * stride;
            Json part = ShowPart("[" + std::to_string(i) + "]", leaf ? ElementName(container, first) : std::string(),
                                 container.mVariable, static_cast<uint8_t>(container.mDimension + 1), first, container);
            // A part that still has dimensions has no expression of its own, so the empty
            // placeholder is removed.
            if (!leaf) part.erase("evaluateName");
            out.push_back(std::move(part));
        }
        return {{"variables", std::move(out)}};
    }
    for (const VariableRecord& record : g_VariableRecords) {
        if (!InScope(record, container) || !Declared(record.mNumber)) continue;
        const std::string name = VariableNameOf(record.mNumber);
        out.push_back(ShowPart(name, name, record.mNumber, 0, 0, container));
    }
    return {{"variables", std::move(out)}};
}

Json SetVariableBody(const Json& arguments) {
    const VariableContainer container = ContainerOf(RequiredInt(arguments, "variablesReference"));
    const std::string name = RequiredString(arguments, "name");
    const std::string text = RequiredString(arguments, "value");
    Target target = FindTarget(container, name);
    // The target's type decides how the typed text is evaluated: an int typed for a real becomes a
    // real, and a text for a number is refused before anything is written.
    const uint8_t type = target.mFrame != nullptr ? static_cast<uint8_t>(kbn::kTypeInt + target.mKind)
                                                  : FindVariable(target.mVariable)->mType;
    WatchValue value;
    std::string error;
    if (!EvaluateAt(text, ThreadOfContainer(container), container.mLevel, static_cast<uint32_t>(container.mScript),
                    type, value, error))
        throw RequestError(error);
    if (target.mFrame != nullptr) {
        CallFrame& frame = *target.mFrame;
        if (type == kbn::kTypeInt) (target.mReturned ? frame.mIntReturns : frame.mIntParams)[target.mIndex] = value.mInt;
        if (type == kbn::kTypeReal) (target.mReturned ? frame.mRealReturns : frame.mRealParams)[target.mIndex] = value.mReal;
        if (type == kbn::kTypeString) (target.mReturned ? frame.mStringReturns : frame.mStringParams)[target.mIndex] = value.mText;
    } else {
        // EvaluateAt's own scope has ended by now, so the write needs a new one to run at the same
        // frame and have its error reports taken.
        FrameScope scope(ThreadOfContainer(container), container.mLevel);
        int result = type == kbn::kTypeInt    ? WriteInt(target.mVariable, target.mElement, value.mInt)
                     : type == kbn::kTypeReal ? WriteReal(target.mVariable, target.mElement, value.mReal)
                                              : WriteString(target.mVariable, target.mElement, value.mText.data(), value.mText.size());
        // The message is copied into the exception while the scope is alive; its destructor puts
        // the previous error back.
        if (result != 0) throw RequestError(scope.Error().empty() ? "the value cannot be written" : scope.Error());
    }
    return {{"value", ShowValue(value)}, {"type", kTypeNames[type]}, {"variablesReference", 0}};
}

Json EvaluateBody(const Json& arguments) {
    const std::string expression = RequiredString(arguments, "expression");
    ObjectNode* thread = nullptr;
    FramePlace place;
    // Without a frame id the innermost frame of the stopped thread is used. If nothing is stopped
    // there is no thread, and level and script stay 0.
    if (std::optional<int64_t> frameId = OptionalInt(arguments, "frameId")) {
        if (!FindFrame(*frameId, thread, place)) throw RequestError("no such frame");
    } else if (g_Stop.mStopped && g_Stop.mThread != nullptr) {
        thread = g_Stop.mThread;
        place = FramesOf(*thread).front();
    }
    VariableContainer frame;
    frame.mThreadId = thread != nullptr ? ThreadIdOf(*thread) : 0;
    frame.mLevel = place.mLevel;
    frame.mScript = static_cast<int32_t>(place.mScript);
    const int64_t whole = NamedVariable(expression, place.mScript);
    const VariableEntry* named = whole >= 0 ? FindVariable(static_cast<uint32_t>(whole)) : nullptr;
    // A whole array has no single value to compute, so it is answered with its shape and a
    // reference to expand. Plain variables and arrays not yet declared go on to EvaluateAt.
    if (named != nullptr && named->mDimCount > 0 && Declared(static_cast<uint32_t>(whole))) {
        FrameScope scope(thread, place.mLevel);
        Json part = ShowPart(expression, expression, static_cast<uint32_t>(whole), 0, 0, frame);
        return {{"result", part["value"]}, {"type", part["type"]}, {"variablesReference", part["variablesReference"]},
                {"indexedVariables", part["indexedVariables"]}};
    }
    WatchValue value;
    std::string error;
    // Target type 0 keeps the expression's own type, which then selects the type name in the
    // answer.
    if (!EvaluateAt(expression, thread, place.mLevel, place.mScript, 0, value, error)) throw RequestError(error);
    return {{"result", ShowValue(value)}, {"type", kTypeNames[value.mType]}, {"variablesReference", 0}};
}
