/*
 * Keeps the source breakpoints of the scripts and maps their lines to commands.
 * SetSourceBreakpoints swaps the entries of one script for the requested ones, and
 * ResolveScriptMarks works out where a script can stop; both place breakpoints through Place once
 * the script's commands are known. They share g_Breakpoints, the list of requests, and
 * g_ScriptMarks, the per-script marks indexed by command. The two lookups at the end search the
 * list by script and command.
 */
#include "debugger/breakpoints.h"

#include <algorithm>

#include "debugger/debug_channel.h"
#include "debugger/source_places.h"
#include "debugger/state.h"
#include "script/script_image.h"
#include "script/state.h"

namespace {

// Grows the list on demand, which may move its entries, so a returned reference holds only until a
// higher script number is asked for. SetSourceBreakpoints can keep its reference across
// ResolveScriptMarks because both ask for the same script.
ScriptMarks& MarksOf(uint32_t script) {
    if (g_ScriptMarks.size() <= script) g_ScriptMarks.resize(static_cast<size_t>(script) + 1);
    return g_ScriptMarks[script];
}

// The stopping place for a line: the first at or after it.
int32_t PlaceForLine(const ScriptMarks& marks, const ScriptView& view, int32_t line) {
    for (int32_t i = 0; i < view.mCommandCount; ++i)
        if (marks.mStopPlace[static_cast<size_t>(i)] != 0 && view.mLines[i] >= line) return i;
    return -1;
}

void Place(Breakpoint& breakpoint, ScriptMarks& marks, const ScriptView& view) {
    breakpoint.mCommand = PlaceForLine(marks, view, breakpoint.mLine);
    // Without a place mCommand stays -1, which Describe reports as unverified.
    if (breakpoint.mCommand < 0) return;
    breakpoint.mActualLine = view.mLines[breakpoint.mCommand];
    marks.mBreakpoint[static_cast<size_t>(breakpoint.mCommand)] = 1;
}

Json Describe(const Breakpoint& breakpoint) {
    Json out = {{"id", breakpoint.mId}, {"source", SourceOf(static_cast<uint32_t>(breakpoint.mScript))}};
    const ScriptMarks* marks =
        static_cast<size_t>(breakpoint.mScript) < g_ScriptMarks.size() ? &g_ScriptMarks[static_cast<size_t>(breakpoint.mScript)] : nullptr;
    if (breakpoint.mCommand >= 0) {
        out["verified"] = true;
        out["line"] = breakpoint.mActualLine;
    } else if (marks != nullptr && marks->mResolved) {
        out["verified"] = false;
        out["line"] = breakpoint.mLine;
        out["message"] = "no command on this line or after it";
    } else {
        out["verified"] = false;
        out["line"] = breakpoint.mLine;
        out["message"] = "the script has not been loaded yet";
    }
    return out;
}

}  // namespace

Json SetSourceBreakpoints(int32_t script, const std::string& sourcePath, const Json& requested) {
    Json answer = Json::array();
    // A source that belongs to no script gets answers without ids, and nothing is stored.
    if (script < 0) {
        for (const Json& entry : requested) {
            Json line = entry.is_object() ? entry.value("line", Json()) : Json();
            answer.push_back({{"verified", false}, {"message", "this file is not one of the game's scripts"},
                              {"line", line.is_number_integer() ? line : Json(0)}});
        }
        return answer;
    }
    // The old entries must go before ResolveScriptMarks can run below, or it would place and
    // announce breakpoints that are being replaced.
    std::erase_if(g_Breakpoints, [&](const Breakpoint& b) { return b.mScript == script; });
    ScriptMarks& marks = MarksOf(static_cast<uint32_t>(script));
    std::fill(marks.mBreakpoint.begin(), marks.mBreakpoint.end(), 0);
    const ScriptImage* image = FindScriptImage(static_cast<uint32_t>(script));
    if (!marks.mResolved && image != nullptr && image->mLoaded) ResolveScriptMarks(static_cast<uint32_t>(script), image->mView);
    for (const Json& entry : requested) {
        if (!entry.is_object()) throw RequestError("a breakpoint is not an object");
        Breakpoint breakpoint;
        breakpoint.mId = g_NextBreakpointId++;
        breakpoint.mScript = script;
        // Clamped before narrowing to 32 bits: line -3 becomes 0 and so takes the script's first
        // stopping place with a line of 0 or more.
        breakpoint.mLine = static_cast<int32_t>(std::clamp<int64_t>(RequiredInt(entry, "line"), 0, INT32_MAX));
        breakpoint.mCondition = OptionalString(entry, "condition").value_or("");
        breakpoint.mSourcePath = sourcePath;
        if (marks.mResolved && image != nullptr) Place(breakpoint, marks, image->mView);
        answer.push_back(Describe(breakpoint));
        g_Breakpoints.push_back(std::move(breakpoint));
    }
    return answer;
}

void ResolveScriptMarks(uint32_t script, const ScriptView& view) {
    ScriptMarks& marks = MarksOf(script);
    if (marks.mResolved) return;
    // Set before the breakpoints are described, since Describe picks its message for an unplaced
    // one by this flag.
    marks.mResolved = true;
    const auto count = static_cast<size_t>(std::max(view.mCommandCount, 0));
    marks.mBreakpoint.assign(count, 0);
    marks.mStopPlace.assign(count, 0);
    for (size_t i = 0; i < count; ++i)
        marks.mStopPlace[i] = (i + 1 == count || view.mLines[i + 1] != view.mLines[i]) ? 1 : 0;
    for (Breakpoint& breakpoint : g_Breakpoints) {
        if (breakpoint.mScript != static_cast<int32_t>(script)) continue;
        Place(breakpoint, marks, view);
        // Answered before the script was there: the front end learns where it stands now.
        if (g_DebugSession.mConfigured) SendMessage(Event("breakpoint", {{"reason", "changed"}, {"breakpoint", Describe(breakpoint)}}));
    }
}

Json BreakpointIdsAt(uint32_t script, int32_t command) {
    Json ids = Json::array();
    for (const Breakpoint& breakpoint : g_Breakpoints)
        if (breakpoint.mScript == static_cast<int32_t>(script) && breakpoint.mCommand == command) ids.push_back(breakpoint.mId);
    return ids;
}

const std::string& BreakpointConditionAt(uint32_t script, int32_t command) {
    static const std::string none;
    // When several breakpoints share a command, the condition of the first in the list counts,
    // while BreakpointIdsAt gives the ids of them all.
    for (const Breakpoint& breakpoint : g_Breakpoints)
        if (breakpoint.mScript == static_cast<int32_t>(script) && breakpoint.mCommand == command) return breakpoint.mCondition;
    return none;
}
