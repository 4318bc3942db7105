// Opening files and asking the desktop for a file's program: parameter splitting, the
// desktop entry's program through a stand-in xdg-mime, and the answers when the desktop tools
// are missing or hang.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "files_fixture.h"
#include "platform/os/file_launch.h"

namespace {

// Quotes group text and are dropped, even in the middle of a word, and an empty pair still yields
// one empty argument. An unclosed quote runs to the end of the text. Shell operators come out as
// ordinary words.
TEST(FileLaunch, ParametersSplitAtBlanksOutsideQuotes) {
    struct Case {
        const char* mText;
        std::vector<std::string> mArgs;
    };
    const Case cases[] = {
        {"", {}},
        {"  a\tb  c ", {"a", "b", "c"}},
        {"\"two words\" x", {"two words", "x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"\"open to the end", {"open to the end"}},
        {"; rm -rf x | y", {";", "rm", "-rf", "x", "|", "y"}},
    };
    for (const Case& c : cases) EXPECT_EQ(os::SplitParameters(c.mText), c.mArgs) << c.mText;
}

class AssociatedProgramTest : public FilesFixture {};

// The type printed for the filetype query must come back as $3 of the default query, or the script
// prints no entry name.
constexpr const char* kAnswers =
    "case \"$2\" in filetype) echo text/x-kv-test ;; default) [ \"$3\" = text/x-kv-test ] && echo kv-viewer.desktop ;; esac";

TEST_F(AssociatedProgramTest, TheDesktopEntrysProgram) {
    Put("doc.kvt", "text");
    FakeDesktop desktop(GameFolder() + "/desktop", kAnswers);
    // The action group comes first with its own Exec, so taking the first Exec line in the file
    // would give /wrong/program. The quoted program holds a blank, and its arguments are not part
    // of the answer.
    desktop.AddEntry("kv-viewer.desktop",
                     "[Desktop Action New]\nExec=/wrong/program\n\n[Desktop Entry]\nName=Viewer\n"
                     "Exec=\"/opt/kv viewer/run\" --open %f\n");
    EXPECT_EQ(os::AssociatedProgram(GameFolder() + "/doc.kvt", 2000), "/opt/kv viewer/run");
    EXPECT_EQ(os::AssociatedProgram(GameFolder() + "/missing.kvt", 2000), "") << "no file, no program";
    EXPECT_EQ(os::AssociatedProgram(GameFolder(), 2000), "") << "a folder has none";

    ASSERT_EQ(Game("FILE_QUERY FILE=\"DOC.kvt\", PROGRAM=1, TARGET=s\nFILE_QUERY IMAGE=\"doc\", PROGRAM=1, TARGET=t", {},
                   "var str s\nvar str t"),
              std::vector<int32_t>{});
    EXPECT_EQ(Text(1000), "\\opt\\kv viewer\\run") << "in the engine's name form";
    EXPECT_EQ(Text(1001), "") << "the image name is asked as given, without endings";
}

TEST_F(AssociatedProgramTest, NoAnswerWithoutTheDesktopOrInTime) {
    Put("doc.kvt", "text");
    {
        FakeDesktop desktop(GameFolder() + "/desktop", kAnswers);
        EXPECT_EQ(os::AssociatedProgram(GameFolder() + "/doc.kvt", 2000), "") << "an entry that does not exist";
    }
    // A tool that hangs with its output open, and one that answered and hangs after closing it.
    for (const char* hanging : {"exec sleep 30", "echo text/x-kv-test; exec sleep 30 >/dev/null"}) {
        FakeDesktop desktop(GameFolder() + "/desktop", hanging);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(os::AssociatedProgram(GameFolder() + "/doc.kvt", 200), "") << hanging;
        // The tools sleep for 30 seconds, so finishing within 10 shows that the call did not wait
        // for them to exit.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << hanging;
    }
    const char* path = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string old = path != nullptr ? path : "";
    setenv("PATH", (GameFolder() + "/no-tools").c_str(), 1);
    // EXPECT lets the test run on after a failure, so PATH is still put back below.
    EXPECT_EQ(os::AssociatedProgram(GameFolder() + "/doc.kvt", 2000), "");
    setenv("PATH", old.c_str(), 1);
}

}  // namespace
