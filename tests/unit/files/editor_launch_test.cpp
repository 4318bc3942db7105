// "編集(&E)" of the error dialog: the argument forms of the known editors (the path always one
// argument), and the source of a report opened on its line in the editor a stand-in desktop
// associates with it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/state.h"
#include "devtools/editor_launch.h"
#include "files_fixture.h"

namespace {

TEST(EditorArguments, EachEditorGetsThePathAndLineInItsOwnForm) {
    using Args = std::vector<std::string>;
    struct Case {
        const char* mProgram;
        Args mExpected;
    };
    const std::string path = "/g/a.kss";
    const Case cases[] = {
        {"sakura.exe", {path, "-Y=12"}},
        {"SAKURA.EXE", {path, "-Y=12"}},
        {"apsaly.exe", {"/j12", path}},
        {"EmEditor.exe", {path, "/l", "12"}},
        {"MIW.exe", {path + "+12"}},
        {"whinny.exe", {path + "/12"}},
        {"TeraPad.exe", {"/jl=12", path}},
        {"gedit", {"+12", path}},
        {"kate", {"-l", "12", path}},
        {"code", {"-g", path + ":12"}},
        {"notepad.exe", {path}},
        {"", {path}},
    };
    for (const Case& c : cases) EXPECT_EQ(EditorArguments(c.mProgram, path, 12), c.mExpected) << c.mProgram;
}

TEST(EditorArguments, APathWithBlanksAndQuotesStaysOneArgument) {
    const std::string path = "/home/me/my game \"demo\"/scene 1.kss";
    for (const char* program : {"sakura.exe", "apsaly.exe", "K2Editor.exe", "QXW32.exe", "gedit", "notepad.exe"}) {
        std::vector<std::string> args = EditorArguments(program, path, 3);
        EXPECT_EQ(std::count(args.begin(), args.end(), path), 1) << program;
    }
    EXPECT_EQ(EditorArguments("MIW.exe", path, 3), std::vector<std::string>{path + "+3"});
}

class EditorLaunchTest : public FilesFixture {
protected:
    // What the stand-in editor was started with, one argument a line; empty when it did not
    // start within a few seconds.
    std::string StartedWith(const std::string& record) {
        for (int i = 0; i < 500 && !Exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return Exists(record) ? Get(record) : std::string();
    }
};

TEST_F(EditorLaunchTest, TheReportsSourceOpensOnItsLine) {
    // A blank and quotes in the path once split it into several arguments.
    Put("My Scenes/Start \"1\".kss", "*START\n");
    const std::string editor = GameFolder() + "/tools/gedit";
    Put("tools/gedit", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + GameFolder() + "/started.txt\"\n");
    chmod(editor.c_str(), 0755);
    FakeDesktop desktop(GameFolder() + "/desktop",
                        "case \"$2\" in filetype) echo text/x-kss ;; default) echo kv-editor.desktop ;; esac");
    desktop.AddEntry("kv-editor.desktop", "[Desktop Entry]\nName=Editor\nExec=" + editor + " %f\n");
    g_ExeDirNative = GameFolder();

    OpenErrorInEditor("my scenes\\start \"1\".kss", 7);
    EXPECT_EQ(StartedWith("started.txt"), "+7\n" + GameFolder() + "/My Scenes/Start \"1\".kss\n")
        << "the line first, then the file as it is spelled on disk";
}

}  // namespace
