/*
 * Works out which folders and programs a confined game may use and hands that plan to the platform
 * layer. PrepareGameConfinement runs first, and ConfineGame later, once the game and save folders
 * are known, because GamePlan reads both from global state. Without the confine option both return
 * at once and change nothing.
 */
#include "shell/confinement_plan.h"

#include <cstdio>
#include <string>

#include "commands/save_file.h"
#include "config/state.h"
#include "core/state.h"
#include "platform/os/confinement.h"
#include "platform/os/paths.h"

namespace {

// Gives "/shots" for "/shots/a.png" and "/" for "/a.png", where the slash itself has to be kept. A
// bare name gives the current folder.
std::string FolderOfFile(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? os::CurrentFolder() : path.substr(0, slash == 0 ? 1 : slash);
}

// `folder`/`name` where the engine makes it when needed, else `folder` (so nothing is made
// only because a game started); nothing when neither exists.
std::string OwnFolderOrParent(const std::string& folder, const char* name) {
    std::string own = os::JoinPath(folder, name);
    if (os::IsDirectory(own)) return own;
    return os::IsDirectory(folder) ? folder : std::string();
}

os::ConfinementPlan GamePlan(const EngineOptions& options) {
    const os::UserFolders user = os::GetUserFolders();
    os::ConfinementPlan plan;
    // The save folder is made now, so that the kernel can be told of it.
    std::string saves = NativePathOf(g_SaveFolder);
    while (saves.size() > 1 && saves.back() == '/') saves.pop_back();
    // Made absolute before the folder is created, so the folder made and the one in the plan are
    // the same path.
    saves = os::AbsolutePath(saves);
    os::MakeDirectories(saves);
    plan.mFolders = {g_ExeDirNative, saves, user.mDocuments};
    plan.mEngineFolders = {user.mRuntime, OwnFolderOrParent(user.mStateHome, "kavori"),
                           OwnFolderOrParent(user.mPictures, "kavori")};
    // The files the player names on the command line are written where they are named.
    for (const ScreenshotOption& shot : options.mScreenshots) plan.mEngineFolders.push_back(FolderOfFile(shot.mFile));
    // The option parser has already made the record path absolute. The capture path is as typed,
    // so a bare name means the folder current at this call.
    for (const std::string* file : {&options.mRecordFile, &options.mAudioCaptureFile})
        if (!file->empty()) plan.mEngineFolders.push_back(FolderOfFile(*file));
    const std::string settings = os::JoinPath(g_ExeDirNative, "エンジン設定");
    plan.mPrograms = {settings, settings + ".exe"};
    plan.mRestartProgram = os::ExecutablePath();
    plan.mRestartArgs = options.mEngineArgs;
    // Relative paths among the restart arguments, such as a typed game folder, were meant from
    // here.
    plan.mRestartFolder = options.mStartFolder;
    return plan;
}

}  // namespace

// True also when no confinement was asked for, so false means only that the starter failed.
bool PrepareGameConfinement(const EngineOptions& options) {
    if (!options.mConfine) return true;
    if (os::PrepareConfinement()) return true;
    std::fprintf(stderr, "kavori: --confine: no starter process could be made; the game starts no program\n");
    return false;
}

void ConfineGame(const EngineOptions& options) {
    if (!options.mConfine) return;
    const os::ConfinementPlan plan = GamePlan(options);
    const os::ConfinementResult result = os::Confine(plan);
    std::string folders;
    for (const std::string& folder : plan.mFolders) {
        // A folder that does not exist stays in the plan but is left out of the message.
        if (!os::IsDirectory(folder)) continue;
        folders += folders.empty() ? "" : ", ";
        folders += folder;
    }
    std::fprintf(stderr, "kavori: --confine: the game's files stay in %s; ", folders.c_str());
    if (result.mKernel == os::KernelConfinement::kLandlock)
        std::fprintf(stderr, "the kernel's Landlock (version %d) holds the engine to them\n", result.mLandlockVersion);
    else
        std::fprintf(stderr, "this kernel has no Landlock, the engine's own checks hold the game to them\n");
}
