/*
 * Translates between script and command indices and what the front end shows: paths, lines and
 * label names. Script names are converted to UTF-8 with forward slashes before they are compared
 * or sent. ScriptOfSource maps a path to a script and may learn the source root on the way;
 * SourceOf then uses that root to build paths in the other direction. PlaceName relies on a label
 * table that is built once and kept in g_LabelPlaces.
 */
#include "debugger/source_places.h"

#include <algorithm>
#include <vector>

#include "common/cp932.h"
#include "debugger/state.h"
#include "script/label_index.h"
#include "script/script_image.h"
#include "script/state.h"

namespace {

std::string Normalised(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The labels of each script by command index, built on first use (labels never change).
const std::vector<LabelPlace>& LabelsOf(uint32_t script) {
    // While there are no labels the table stays empty, so a call made too early does not fix an
    // empty result; a later call builds it.
    if (g_LabelPlaces.empty() && LabelCount() > 0) {
        g_LabelPlaces.resize(g_ScriptNames.size());
        for (uint32_t i = 0; i < LabelCount(); ++i) {
            const LabelEntry* label = LabelAt(static_cast<int32_t>(i));
            if (label != nullptr && label->mScript < g_LabelPlaces.size())
                g_LabelPlaces[label->mScript].push_back({label->mCommandIndex, Cp932ToUtf8(label->mName)});
        }
        // The stable sort keeps labels on the same command in index order, and PlaceName's binary
        // search needs the list sorted.
        for (auto& list : g_LabelPlaces)
            std::stable_sort(list.begin(), list.end(), [](const LabelPlace& a, const LabelPlace& b) { return a.mCommand < b.mCommand; });
    }
    static const std::vector<LabelPlace> none;
    return script < g_LabelPlaces.size() ? g_LabelPlaces[script] : none;
}

}  // namespace

std::string ScriptNameText(uint32_t script) {
    if (script >= g_ScriptNames.size()) return "script " + std::to_string(script);
    return Normalised(Cp932ToUtf8(g_ScriptNames[script]));
}

int32_t ScriptOfSource(const std::string& path, const std::string& name) {
    const std::string wanted = Normalised(path.empty() ? name : path);
    if (wanted.empty()) return -1;
    // The root gets a closing "/" so that root and name join into a full path. An exact match
    // under the root wins over the suffix search below.
    std::string root = Normalised(g_DebugSession.mSourceRoot);
    if (!root.empty() && root.back() != '/') root += '/';
    for (uint32_t i = 0; i < g_ScriptNames.size(); ++i)
        if (!root.empty() && wanted == root + ScriptNameText(i)) return static_cast<int32_t>(i);
    // A script whose name is the end of the path, the longest such name first.
    int32_t best = -1;
    size_t bestLength = 0;
    for (uint32_t i = 0; i < g_ScriptNames.size(); ++i) {
        const std::string script = ScriptNameText(i);
        // Only a strictly longer name replaces the best one, so the first of two equally long
        // matches is kept.
        if (script.size() > wanted.size() || script.size() <= bestLength) continue;
        const size_t at = wanted.size() - script.size();
        // The match must begin at a folder border: "a.x" fits "/proj/a.x" but not "/proj/ba.x".
        if (wanted.compare(at, script.size(), script) != 0 || (at > 0 && wanted[at - 1] != '/')) continue;
        best = static_cast<int32_t>(i);
        bestLength = script.size();
    }
    // Learns the root from an absolute path, and only while none is set. For "/proj/a/b.x" and
    // script "a/b.x" the lengths are 11 and 5, so the first 11 - 5 - 1 = 5 characters, "/proj",
    // are kept.
    if (best >= 0 && g_DebugSession.mSourceRoot.empty() && wanted.size() > bestLength && wanted[0] == '/')
        g_DebugSession.mSourceRoot = wanted.substr(0, wanted.size() - bestLength - 1);
    return best;
}

Json SourceOf(uint32_t script) {
    const std::string name = ScriptNameText(script);
    const size_t slash = name.rfind('/');
    Json source = {{"name", slash == std::string::npos ? name : name.substr(slash + 1)}};
    if (!g_DebugSession.mSourceRoot.empty()) source["path"] = g_DebugSession.mSourceRoot + "/" + name;
    return source;
}

int32_t LineOf(uint32_t script, int32_t command) {
    const ScriptImage* image = FindScriptImage(script);
    if (image == nullptr || command < 0 || static_cast<size_t>(command) >= image->mLines.size()) return 0;
    return image->mLines[static_cast<size_t>(command)];
}

std::string PlaceName(uint32_t script, int32_t command) {
    const std::vector<LabelPlace>& labels = LabelsOf(script);
    // Finds the first label past the command and steps back one. With labels at 0, 5 and 9,
    // command 7 finds 9 and so names the label at 5. A command before the first label gets the
    // script's name.
    auto after = std::upper_bound(labels.begin(), labels.end(), command,
                                  [](int32_t c, const LabelPlace& place) { return c < place.mCommand; });
    if (after == labels.begin()) return ScriptNameText(script);
    return "*" + std::prev(after)->mName;
}
