// "編集(&E)" of the error dialog: the parameter forms of the known editors, and the source of
// a report opened on its line in the editor a stand-in desktop associates with it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/state.h"
#include "devtools/editor_launch.h"
#include "files_fixture.h"

namespace {

TEST(EditorParameters, EachEditorGetsThePathAndLineInItsOwnForm) {
    struct Case {
        const char* mProgram;
        const char* mExpected;
    };
    const Case cases[] = {
        {"sakura.exe", " \"/g/a.kss\" -Y=12"},
        {"SAKURA.EXE", " \"/g/a.kss\" -Y=12"},
        {"apsaly.exe", " /j12 /g/a.kss"},
        {"MIW.exe", " \"/g/a.kss+12\""},
        {"whinny.exe", " \"/g/a.kss/12\""},
        {"TeraPad.exe", " /jl=12 /g/a.kss"},
        {"gedit", " +12 \"/g/a.kss\""},
        {"kate", " -l 12 \"/g/a.kss\""},
        {"code", " -g \"/g/a.kss:12\""},
        {"notepad.exe", " /g/a.kss"},
        {"", " /g/a.kss"},
    };
    for (const Case& c : cases) EXPECT_EQ(EditorParameters(c.mProgram, "/g/a.kss", 12), c.mExpected) << c.mProgram;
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
    Put("Scenes/Start.kss", "*START\n");
    const std::string editor = GameFolder() + "/tools/gedit";
    Put("tools/gedit", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + GameFolder() + "/started.txt\"\n");
    chmod(editor.c_str(), 0755);
    FakeDesktop desktop(GameFolder() + "/desktop",
                        "case \"$2\" in filetype) echo text/x-kss ;; default) echo kv-editor.desktop ;; esac");
    desktop.AddEntry("kv-editor.desktop", "[Desktop Entry]\nName=Editor\nExec=" + editor + " %f\n");
    g_ExeDirNative = GameFolder();

    OpenErrorInEditor("scenes\\start.kss", 7);
    EXPECT_EQ(StartedWith("started.txt"), "+7\n" + GameFolder() + "/Scenes/Start.kss\n")
        << "the line first, then the file as it is spelled on disk";
}

}  // namespace
