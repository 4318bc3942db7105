#pragma once
// Confinement a player can choose (--confine): the files a game's scripts touch stay inside a
// few folders (the game folder, the save folder, the documents folder), and the only programs
// the engine starts are the game's settings program, the desktop's opener for documents and
// web addresses, and the engine itself for a restart.
//
// Two layers hold it. The engine checks every path of the file commands and every loose file
// against the folders itself (on every system), and every program start goes through a small
// starter process, forked before anything else runs, which checks the request again. Where the
// kernel has Landlock, the engine process is confined by the kernel too: it can write only
// beneath those folders and the few of its own (lock files, crash reports, screenshots) and
// execute no program at all, so even a fault in the engine cannot do more. The started
// programs come from the starter and run as the desktop would run them.

#include <string>
#include <vector>

namespace os {

struct ConfinementPlan {
    std::vector<std::string> mFolders;        // where scripts' files may be (existing folders)
    std::vector<std::string> mEngineFolders;  // where the engine itself also writes
    std::vector<std::string> mPrograms;       // programs that may start with any arguments
    std::string mRestartProgram;              // the one restart allowed: this program,
    std::vector<std::string> mRestartArgs;    // these arguments,
    std::string mRestartFolder;               // started in this folder
};

// Forks the starter process. To be called while the process still has one thread; false
// when no process can be made (then nothing is started at all once confined).
bool PrepareConfinement();

enum class KernelConfinement { kLandlock, kNone };
struct ConfinementResult {
    KernelConfinement mKernel = KernelConfinement::kNone;
    int mLandlockVersion = 0;  // the kernel's Landlock ABI, 0 without
};
// Hands the plan to the starter and confines the process: from now on MayUseFile checks and
// every program start goes to the starter. Cannot be undone.
ConfinementResult Confine(const ConfinementPlan& plan);
bool IsConfined();

// Whether a script may use the file or folder at `path` (native; relative to the current
// folder): true when not confined, else whether it lies inside one of the plan's folders once
// links, "." and ".." are resolved (a part that does not exist yet may not climb with "..").
bool MayUseFile(const std::string& path);

// `path` absolute with every link, "." and ".." resolved; the part that does not exist yet is
// appended as written (empty when it holds ".."). Relative paths start at `base`.
std::string ResolvedPath(const std::string& path, const std::string& base);
// Whether the resolved `path` is `folder` or lies beneath it (both resolved).
bool IsInsideFolder(const std::string& path, const std::string& folder);

// What the starter allows: `program` with `args` in `folder` (relative paths start at
// `folder`). The desktop's opener ("xdg-open") takes one web address (http, https, mailto) or
// one document inside the plan's folders: a regular file without execute bits that is no
// desktop entry, script or executable by its name or its first bytes.
bool StartAllowed(const ConfinementPlan& plan, const std::string& program, const std::vector<std::string>& args,
                  const std::string& folder);

}  // namespace os
