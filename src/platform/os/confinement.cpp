#include "platform/os/confinement.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/os/file.h"
#include "platform/os/paths.h"
#include "platform/os/program_starter.h"

namespace os {
namespace {

// Set once by Confine; read by the file checks of every thread started afterwards.
bool g_Confined = false;
ConfinementPlan g_Plan;

// Rights of newer Landlock versions that an older header does not name.
constexpr uint64_t kAccessRefer = uint64_t{1} << 13;     // version 2
constexpr uint64_t kAccessTruncate = uint64_t{1} << 14;  // version 3

// What may change a file system: everything but reading. Execution is held too: the engine
// process starts no program itself, the starter does.
constexpr uint64_t kWriteAccess = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                                  LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                                  LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                                  LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                                  LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
constexpr uint64_t kFileAccess = LANDLOCK_ACCESS_FS_WRITE_FILE | kAccessTruncate;

// Devices any program writes to (the null device, shared memory for the sound server).
constexpr const char* kDeviceFolders[] = {"/dev/shm"};
constexpr const char* kDeviceFiles[] = {"/dev/null"};

std::vector<std::string_view> PartsOf(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
        if (!part.empty() && part != ".") parts.push_back(part);
    }
    return parts;
}

std::string RealPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string result(real);
    std::free(real);
    return result;
}

bool AddRule(int ruleset, const std::string& path, uint64_t access) {
    int fd = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) return false;
    landlock_path_beneath_attr rule{};
    rule.allowed_access = access;
    rule.parent_fd = fd;
    bool added = syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
    close(fd);
    return added;
}

// The Landlock version applied, or 0 when the kernel has none (or refused it).
int ApplyLandlock(const std::vector<std::string>& folders) {
    const long version = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (version < 1) return 0;
    uint64_t folderAccess = kWriteAccess;
    if (version >= 2) folderAccess |= kAccessRefer;
    if (version >= 3) folderAccess |= kAccessTruncate;
    landlock_ruleset_attr attributes{};
    attributes.handled_access_fs = folderAccess | LANDLOCK_ACCESS_FS_EXECUTE;
    const int ruleset = static_cast<int>(syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
    if (ruleset < 0) return 0;
    for (const std::string& folder : folders) AddRule(ruleset, folder, folderAccess);
    for (const char* folder : kDeviceFolders) AddRule(ruleset, folder, folderAccess);
    for (const char* file : kDeviceFiles) AddRule(ruleset, file, kFileAccess & folderAccess);
    const bool applied = prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                         syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    close(ruleset);
    return applied ? static_cast<int>(version) : 0;
}

}  // namespace

std::string ResolvedPath(const std::string& path, const std::string& base) {
    if (path.empty()) return {};
    const std::string full = path.front() == '/' ? path : JoinPath(base, path);
    if (full.empty() || full.front() != '/') return {};
    const std::vector<std::string_view> parts = PartsOf(full);
    // The longest part that exists, resolved by the system; then the names after it.
    for (size_t keep = parts.size();; --keep) {
        std::string prefix = "/";
        for (size_t i = 0; i < keep; ++i) prefix = JoinPath(prefix, parts[i]);
        std::string real = RealPath(prefix);
        if (!real.empty()) {
            for (size_t i = keep; i < parts.size(); ++i) {
                if (parts[i] == "..") return {};
                real = JoinPath(real, parts[i]);
            }
            return real;
        }
        if (keep == 0) return {};
    }
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.compare(0, folder.size(), folder) != 0) return false;
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

bool PrepareConfinement() { return ForkStarter(); }

ConfinementResult Confine(const ConfinementPlan& plan) {
    g_Plan = ConfinementPlan{};
    for (const std::string& folder : plan.mFolders)
        if (std::string real = RealPath(folder); !real.empty()) g_Plan.mFolders.push_back(real);
    for (const std::string& folder : plan.mEngineFolders)
        if (std::string real = RealPath(folder); !real.empty()) g_Plan.mEngineFolders.push_back(real);
    for (const std::string& program : plan.mPrograms)
        if (std::string real = RealPath(program); !real.empty()) g_Plan.mPrograms.push_back(real);
    g_Plan.mRestartProgram = plan.mRestartProgram;
    g_Plan.mRestartArgs = plan.mRestartArgs;
    g_Plan.mRestartFolder = plan.mRestartFolder;
    SendStarterPlan(g_Plan);
    g_Confined = true;

    std::vector<std::string> writable = g_Plan.mFolders;
    writable.insert(writable.end(), g_Plan.mEngineFolders.begin(), g_Plan.mEngineFolders.end());
    ConfinementResult result;
    result.mLandlockVersion = ApplyLandlock(writable);
    result.mKernel = result.mLandlockVersion > 0 ? KernelConfinement::kLandlock : KernelConfinement::kNone;
    return result;
}

bool IsConfined() { return g_Confined; }

bool MayUseFile(const std::string& path) {
    if (!g_Confined) return true;
    const std::string resolved = ResolvedPath(path, CurrentFolder());
    if (resolved.empty()) return false;
    for (const std::string& folder : g_Plan.mFolders)
        if (IsInsideFolder(resolved, folder)) return true;
    return false;
}

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    for (size_t i = 0; i < ending.size(); ++i) {
        char c = text[text.size() - ending.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != ending[i]) return false;
    }
    return true;
}

bool IsWebAddress(std::string_view target) {
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (target.substr(0, scheme.size()) == scheme && target.size() > scheme.size()) return true;
    return false;
}

// A document the desktop may open for a confined game: inside the plan's folders, a regular
// file without execute bits, and nothing the desktop would run instead of showing (a desktop
// entry, by its name or by its text, a script or an executable by their first bytes).
bool IsPlainDocument(const ConfinementPlan& plan, const std::string& path) {
    bool inside = false;
    for (const std::string& folder : plan.mFolders) inside = inside || IsInsideFolder(path, folder);
    if (!inside || EndsWithNoCase(path, ".desktop")) return false;
    File file;
    if (file.Open(path, File::Access::kRead) != 0) return false;
    const FileStatus status = file.Status();
    if (!status.mIsFile || (status.mMode & 0111) != 0) return false;
    std::string start(static_cast<size_t>(std::min<int64_t>(status.mSize, 4096)), '\0');
    if (file.ReadAt(0, std::span(reinterpret_cast<uint8_t*>(start.data()), start.size())) != 0) return false;
    return start.rfind("#!", 0) != 0 && start.rfind("\x7f" "ELF", 0) != 0 &&
           start.find("[Desktop Entry]") == std::string::npos;
}

}  // namespace

bool StartAllowed(const ConfinementPlan& plan, const std::string& program, const std::vector<std::string>& args,
                  const std::string& folder) {
    if (program == "xdg-open") {
        if (args.size() != 1) return false;
        return IsWebAddress(args[0]) || IsPlainDocument(plan, ResolvedPath(args[0], folder));
    }
    if (!plan.mRestartProgram.empty() && program == plan.mRestartProgram && args == plan.mRestartArgs &&
        folder == plan.mRestartFolder)
        return true;
    // Any other program by its path only: a bare name would be looked up on PATH.
    if (program.find('/') == std::string::npos) return false;
    const std::string resolved = ResolvedPath(program, folder);
    for (const std::string& allowed : plan.mPrograms)
        if (!resolved.empty() && resolved == allowed) return true;
    return false;
}

}  // namespace os
