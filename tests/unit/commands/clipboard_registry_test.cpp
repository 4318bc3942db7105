// CLIPBOARD_SET, CLIPBOARD_GET and REGISTRY_READ, with the process's own clipboard and a
// registry store in a temporary configuration folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "commands/clipboard_commands.h"
#include "game_fixture.h"
#include "platform/os/clipboard.h"
#include "platform/os/registry_store.h"

namespace {

constexpr uint32_t R = 1000;  // "var int r[4]"
constexpr uint32_t F = 1001;  // "var real f"
constexpr uint32_t S = 1002;  // "var str s[16]"
// The order here fixes the numbers 1000 to 1002 above; a new variable belongs at the end, or the
// checks would read the wrong one.
constexpr const char* kDeclarations = "var int r[4]\nvar real f\nvar str s[16]";

// The clipboard state and XDG_CONFIG_HOME belong to the whole process, so both are set up before a
// test and put back after it; otherwise one test would see what another left.
class ClipRegTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        os::ResetClipboardState();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kv_clipreg_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mConfig = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Copied before setenv runs, since changing the variable may invalidate the pointer that
        // getenv returned.
        if (old != nullptr) mOldConfig = old;
        setenv("XDG_CONFIG_HOME", mConfig.c_str(), 1);
    }
    void TearDown() override {
        // An empty optional means the variable was not set at all, which is not the same as set to
        // an empty text, so that case is restored by unsetting it.
        if (mOldConfig) setenv("XDG_CONFIG_HOME", mOldConfig->c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        // The error_code form does not throw on a file system error, so the rest of the teardown
        // still runs.
        std::filesystem::remove_all(mConfig, ec);
        os::ResetClipboardState();
        GameFixture::TearDown();
    }
    // Replaces the whole store with the given text. The stream is a temporary that closes at the
    // end of its statement, so the file is complete before a game started afterwards reads it.
    // Binary mode keeps the line ends as given.
    void WriteStore(const std::string& utf8) {
        std::filesystem::create_directories(mConfig + "/kavori");
        std::ofstream(mConfig + "/kavori/registry.ini", std::ios::binary) << utf8;
    }
    std::vector<int32_t> Game(const std::string& body) { return RunBody(kDeclarations, body + "\nEND_PROGRAM"); }

    std::string mConfig;
    std::optional<std::string> mOldConfig;
};

TEST_F(ClipRegTest, SetThenGetGivesTheJapaneseTextBack) {
    // The trail bytes of "表" and "ソ" are backslashes: neither character may be split or changed.
    ASSERT_EQ(Game(R"(
LET s[0] = "keep"
LET s[1] = "keep"
CLIPBOARD_SET TEXT="unused"
CLIPBOARD_GET TARGET=s[0]
CLIPBOARD_SET SWITCH=1, TEXT="表示ソフト テスト"
CLIPBOARD_SET SWITCH=1
CLIPBOARD_GET SWITCH=1, TARGET=s[1])"),
              std::vector<int32_t>{});
    // Without SWITCH=1 neither command acts: the unused text is not set, and the target keeps its
    // value.
    EXPECT_EQ(Text(S, 0), "keep");
    // The second CLIPBOARD_SET had SWITCH=1 but no TEXT, and it left the earlier text in place.
    EXPECT_EQ(Text(S, 1), "表示ソフト テスト");
    EXPECT_EQ(os::GetClipboardText(), Sjis("表示ソフト テスト"));
}

TEST_F(ClipRegTest, GetDropsControlCharactersOfTheClipboardText) {
    os::SetClipboardText("a\r\nb\t" + Sjis("字"));
    ASSERT_EQ(Game("CLIPBOARD_GET SWITCH=1, TARGET=s[0]"), std::vector<int32_t>{});
    EXPECT_EQ(Text(S, 0), "ab字");
}

TEST_F(ClipRegTest, GetIntoANumberVariableIsRefused) {
    os::SetClipboardText("12");
    // The report comes before any write, so r[0] still holds 7 afterwards.
    EXPECT_EQ(Game("LET r[0] = 7\nCLIPBOARD_GET SWITCH=1, TARGET=r[0]"), std::vector<int32_t>{101140});
    EXPECT_EQ(Int(R, 0), 7);
}

TEST_F(ClipRegTest, GetWithoutClipboardTextYieldsAndKeepsTheTarget) {
    ASSERT_EQ(Game(R"(
LET s[0] = "keep"
LET r[0] = FRAME_COUNT
CLIPBOARD_GET SWITCH=1, TARGET=s[0]
LET r[1] = FRAME_COUNT)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Text(S, 0), "keep");
    // The game read FRAME_COUNT on both sides of the command; a difference of 1 shows that the
    // script went on in the next frame.
    EXPECT_EQ(Int(R, 1), Int(R, 0) + 1);
}

TEST(ClipboardTextForScript, KeepsTheFirst1024BytesWithoutControlCharacters) {
    const std::string lead = "\x95\x5C";  // "表": a backslash trail byte
    // Sizes are in bytes. With 1000 line breaks before 100 letters, the breaks use up 1000 of the
    // 1024, which leaves room for 24 letters. The literal "\x81\x0A" "b" is split because b would
    // otherwise be read as another hexadecimal digit.
    struct Case {
        std::string mIn, mOut;
    } cases[] = {
        {"a\r\nb", "ab"},
        {std::string("\x01\x1F \x7F", 4), " \x7F"},
        {std::string(2000, 'x'), std::string(1024, 'x')},
        // The limit counts the dropped bytes too.
        {std::string(1000, '\n') + std::string(100, 'a'), std::string(24, 'a')},
        // A double-byte character that starts at the last byte within the limit is taken whole.
        {std::string(1023, 'x') + lead + "yy", std::string(1023, 'x') + lead},
        {std::string(1024, 'x') + lead, std::string(1024, 'x')},
        // A trail byte that looks like a line break stays with its lead byte.
        {"\x81\x0A" "b", "\x81\x0A" "b"},
        // A lead byte that ends the text is not half copied.
        {"ab\x95", "ab"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ClipboardTextForScript(c.mIn), c.mOut) << c.mIn.size() << " bytes";
}

TEST_F(ClipRegTest, RegistryReadFindsTheValueUnderEachRoot) {
    const char* roots[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                           "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};
    std::string store, body;
    for (int i = 0; i < 7; ++i) {
        // Every section stores its own root's name as the value, so a lookup under the wrong root
        // shows up in the result. The section is written with backslashes and the script's key
        // with slashes, so both must count as separators.
        store += std::string("[") + roots[i] + "\\Software\\X]\nv=" + roots[i] + "\n";
        body += "REGISTRY_READ KEY=\"" + std::string(roots[i]) + "/Software/X\", VALUE=\"v\", TARGET=s[" +
                std::to_string(i) + "]\n";
    }
    // Covers a value directly under a root, asked for with a separator at the end of the key.
    WriteStore(store + "[HKEY_CURRENT_USER]\ntop=1\n");
    ASSERT_EQ(Game(body + "REGISTRY_READ KEY=\"HKEY_CURRENT_USER\\\\\", VALUE=\"top\", TARGET=s[7]"),
              std::vector<int32_t>{});
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Text(S, i), roots[i]);
    EXPECT_EQ(Text(S, 7), "1");
}

TEST_F(ClipRegTest, RegistryReadOfStoredAndMissingValues) {
    // The spaces around the equals sign are not part of the name or value. The script asks for
    // software and path in lower case, so keys and names must match without regard to case.
    WriteStore("[HKEY_CURRENT_USER\\Software\\ゲーム]\nPath = C:\\ゲーム\\保存\n@=既定\nlong=" +
               std::string(1024, 'z') + "\nfits=" + std::string(1023, 'z') + "\n");
    ASSERT_EQ(Game(R"(
LET r[0] = 5
LET r[1] = 5
LET f = 2.5
LET s[3] = "keep"
LET s[4] = "keep"
LET s[5] = "keep"
LET s[6] = "keep"
LET s[7] = "keep"
REGISTRY_READ KEY="HKEY_CURRENT_USER\\software/ゲーム", VALUE="path", TARGET=s[0]
REGISTRY_READ KEY="HKEY_CURRENT_USER\\Software\\ゲーム", VALUE="", TARGET=s[1]
REGISTRY_READ KEY="HKEY_CURRENT_USER\\Software\\ゲーム", VALUE="fits", TARGET=s[2]
REGISTRY_READ KEY="HKEY_CURRENT_USER\\Software\\ゲーム", VALUE="long", TARGET=s[3]
REGISTRY_READ KEY="HKEY_CURRENT_USER\\Software\\ゲーム", VALUE="absent", TARGET=s[4]
REGISTRY_READ KEY="HKEY_CURRENT_USER\\Software\\Other", VALUE="path", TARGET=s[5]
REGISTRY_READ KEY="HKCU\\Software\\ゲーム", VALUE="path", TARGET=s[6]
REGISTRY_READ KEY="HKEY_CURRENT_USERSoftware\\ゲーム", VALUE="path", TARGET=s[7]
REGISTRY_READ KEY="HKEY_CURRENT_USER\\Software\\ゲーム", VALUE="path", TARGET=r[0]
REGISTRY_READ KEY="HKEY_CURRENT_USER\\Software\\ゲーム", VALUE="absent", TARGET=r[1]
REGISTRY_READ KEY="HKEY_CURRENT_USER\\Software\\ゲーム", VALUE="absent", TARGET=f)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Text(S, 0), "C:\\ゲーム\\保存");
    EXPECT_EQ(Text(S, 1), "既定");
    // 1023 bytes still fit; one more makes the read fail, as the next check shows.
    EXPECT_EQ(Text(S, 2), std::string(1023, 'z'));
    EXPECT_EQ(Text(S, 3), "");  // too long for the value buffer: a failed read
    EXPECT_EQ(Text(S, 4), "");
    EXPECT_EQ(Text(S, 5), "");
    EXPECT_EQ(Text(S, 6), "keep");  // no root recognised: nothing happens
    // The root name must be followed by a separator, so HKEY_CURRENT_USERSoftware is not taken for
    // HKEY_CURRENT_USER.
    EXPECT_EQ(Text(S, 7), "keep");
    EXPECT_EQ(Int(R, 0), 5);  // a number target is left as it is by a found value
    // A missing value clears a number target as it does a text: 5 becomes 0 here, and the real 2.5
    // becomes 0.0.
    EXPECT_EQ(Int(R, 1), 0);
    EXPECT_EQ(Real(F), 0.0);
}

TEST_F(ClipRegTest, RegistryReadWithoutAStoreEmptiesTheTarget) {
    // No store file was written, and the outcome is the same as for a missing value: the target is
    // emptied without a report.
    ASSERT_EQ(Game("LET s[0] = \"keep\"\nREGISTRY_READ KEY=\"HKEY_CURRENT_USER\\\\Software\\\\X\", VALUE=\"v\", TARGET=s[0]"),
              std::vector<int32_t>{});
    EXPECT_EQ(Text(S, 0), "");
}

TEST(RegistryStoreParser, Cases) {
    // A later line for the same name wins, and a section opened twice keeps its earlier values.
    // After a malformed header such as [B or [], lines no longer count for the section before it,
    // so v stays 1.
    struct Case {
        const char* mText;
        const char* mKey;
        const char* mName;
        const char* mValue;  // nullptr: absent
    } cases[] = {
        {"[A\\B]\nv=1\n", "a\\b", "V", "1"},
        {"\xEF\xBB\xBF[A]\r\nv = two words \r\n", "A", "v", "two words"},
        {"; note\n# note\n\n  \n[A]\n; v=1\nv=2", "A", "v", "2"},
        {"[A]\nv=1\nv=2\n", "A", "v", "2"},
        {"[A]\nv=1\n[B]\n[A]\nw=3\n", "A", "v", "1"},
        {"[A]\nv=1\n[B]\n[A]\nw=3\n", "A", "w", "3"},
        {"[A]\nv=a=b\n", "A", "v", "a=b"},
        {"[A]\nv=\n", "A", "v", ""},
        {"[A]\n@=d\n", "A", "", "d"},
        {"v=1\n[A]\n", "A", "v", nullptr},
        {"[A]\njust text\n=1\n", "A", "", nullptr},
        {"[A]\nv=1\n[B\nv=2\n", "A", "v", "1"},
        {"[A]\nv=1\n[]\nv=2\n", "A", "v", "1"},
        {"[A]\nv=1\n", "B", "v", nullptr},
        {"[A]\nv=1\n", "A", "w", nullptr},
        {"", "A", "v", nullptr},
    };
    for (const Case& c : cases) {
        os::RegistryStore store = os::ParseRegistryStore(c.mText);
        const std::string* value = os::FindRegistryValue(store, c.mKey, c.mName);
        // The pointer tells an absent value from one that is present but empty, as in the row with
        // nothing after v=.
        if (c.mValue == nullptr) {
            EXPECT_EQ(value, nullptr) << c.mText;
        } else {
            // Must be an ASSERT, because the next line dereferences the pointer.
            ASSERT_NE(value, nullptr) << c.mText;
            EXPECT_EQ(*value, c.mValue) << c.mText;
        }
    }
}

}  // namespace
