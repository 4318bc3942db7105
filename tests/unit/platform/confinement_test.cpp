// Confinement: paths resolved before they are judged (links, "..", names not made yet), what
// the starter lets start, and the kernel's part where it has Landlock (writes outside the
// folders and any program the engine itself would start are refused, starts through the
// starter still work).

#include "platform/os/confinement.h"

#include <gtest/gtest.h>
#include <linux/landlock.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/os/process.h"
#include "temp_folder.h"

namespace {

using platform_test::TempFolder;

void Put(const std::string& path, const std::string& text, unsigned mode = 0644) {
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
}

TEST(Confinement, PathsAreJudgedOnceResolved) {
    TempFolder root;
    const std::string game = root / "game";
    std::filesystem::create_directories(game + "/sub");
    std::filesystem::create_directories(root / "gamex");
    std::filesystem::create_directories(root / "outside");
    std::filesystem::create_directory_symlink(root / "outside", game + "/link");
    const std::string real = std::filesystem::canonical(game).string();
    struct Case {
        std::string mPath;
        bool mInside;
    };
    const Case cases[] = {
        {game, true},
        {game + "/sub/new.txt", true},          // not made yet
        {game + "/sub/../new.txt", true},       // ".." inside what exists
        {game + "/missing/../../outside/x", false},  // ".." in the part not made yet
        {game + "/link/x", false},              // a link that leads out
        {game + "/../outside/x", false},
        {root / "gamex/x", false},              // a name that only starts like the folder
        {"sub/new.txt", true},                  // relative to the base
        {"../outside/x", false},
    };
    for (const Case& c : cases) {
        std::string resolved = os::ResolvedPath(c.mPath, game);
        EXPECT_EQ(!resolved.empty() && os::IsInsideFolder(resolved, real), c.mInside) << c.mPath << " -> " << resolved;
    }
}

TEST(Confinement, TheStarterLetsOnlyThePlansProgramsStart) {
    TempFolder root;
    const std::string game = std::filesystem::canonical(root.Path()).string();
    Put(game + "/manual.pdf", "%PDF-1.4");
    Put(game + "/tool", "#!/bin/sh\n", 0755);
    Put(game + "/launch.desktop", "[Desktop Entry]\nExec=sh\n");
    Put(game + "/notes.txt", "text\n[Desktop Entry]\nExec=sh\n");
    Put(game + "/script.txt", "#!/bin/sh\nrm -rf ~\n");
    Put(game + "/settings", "#!/bin/sh\n", 0755);
    os::ConfinementPlan plan;
    plan.mFolders = {game};
    plan.mPrograms = {game + "/settings"};
    plan.mRestartProgram = "/usr/bin/kavori";
    plan.mRestartArgs = {"--confine", "--game", "/g"};
    plan.mRestartFolder = "/start";
    using Args = std::vector<std::string>;
    struct Case {
        std::string mProgram;
        Args mArgs;
        std::string mFolder;
        bool mAllowed;
    };
    const Case cases[] = {
        {"xdg-open", {"https://example.org/manual"}, game, true},
        {"xdg-open", {"mailto:someone@example.org"}, game, true},
        {"xdg-open", {"manual.pdf"}, game, true},
        {"xdg-open", {game + "/manual.pdf"}, "/", true},
        {"xdg-open", {"file:///etc/passwd"}, game, false},
        {"xdg-open", {"/etc/passwd"}, game, false},
        {"xdg-open", {"tool"}, game, false},          // executable
        {"xdg-open", {"launch.desktop"}, game, false},
        {"xdg-open", {"notes.txt"}, game, false},     // a desktop entry by its text
        {"xdg-open", {"script.txt"}, game, false},
        {"xdg-open", {"manual.pdf", "more"}, game, false},
        {game + "/settings", {"/kscfg", "anything"}, "/", true},
        {"./settings", {}, game, true},
        {game + "/tool", {}, game, false},
        {"settings", {}, game, false},                // a bare name means PATH
        {"/usr/bin/kavori", {"--confine", "--game", "/g"}, "/start", true},
        {"/usr/bin/kavori", {"--game", "/g"}, "/start", false},
        {"/usr/bin/kavori", {"--confine", "--game", "/g"}, "/elsewhere", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::StartAllowed(plan, c.mProgram, c.mArgs, c.mFolder), c.mAllowed)
            << c.mProgram << " " << (c.mArgs.empty() ? "" : c.mArgs[0]) << " in " << c.mFolder;
}

// In a child, which stays confined when it ends. 0 when every check held.
int ConfinedChild(const std::string& inside, const std::string& outside, const std::string& program) {
    if (!os::PrepareConfinement()) return 10;
    os::ConfinementPlan plan;
    plan.mFolders = {inside};
    plan.mPrograms = {program};
    if (os::Confine(plan).mKernel != os::KernelConfinement::kLandlock) return 11;
    if (!os::IsConfined() || os::MayUseFile(outside + "/x") || !os::MayUseFile(inside + "/x")) return 12;
    std::ofstream(inside + "/written.txt") << "ok";
    if (!std::filesystem::exists(inside + "/written.txt")) return 13;
    // What the engine's own checks would refuse is refused by the kernel too.
    std::ofstream(outside + "/written.txt") << "no";
    if (std::filesystem::exists(outside + "/written.txt")) return 14;
    if (mkdir((outside + "/made").c_str(), 0755) == 0 || errno != EACCES) return 15;
    if (execl("/bin/true", "true", static_cast<char*>(nullptr)) == 0 || errno != EACCES) return 16;
    int exitCode = -1;
    if (!os::RunProcess(program, {}, &exitCode) || exitCode != 7) return 17;
    if (os::RunProcess("/bin/true", {}, &exitCode)) return 18;
    return 0;
}

TEST(Confinement, TheKernelHoldsTheEngineToItsFolders) {
    if (syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) < 1)
        GTEST_SKIP() << "this kernel has no Landlock";
    TempFolder root;
    const std::string inside = root / "inside";
    const std::string outside = root / "outside";
    std::filesystem::create_directories(inside);
    std::filesystem::create_directories(outside);
    Put(inside + "/program", "#!/bin/sh\nexit 7\n", 0755);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(ConfinedChild(inside, outside, inside + "/program"));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed (see ConfinedChild)";
}

}  // namespace
