// Save data: entries of variables and groups, the file's index and order, names, damaged
// files, and that the previous file survives every failed or refused write.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "commands/save_file.h"
#include "common/byte_reader.h"
#include "game_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The numbers follow the order of the declarations in kDeclarations, starting at 1000: a is 1000,
// b is 1001 and r, the seventh, is 1006. A declaration inserted in the middle shifts the numbers
// after it, so both lists must change together.
constexpr uint32_t A = 1000, B = 1001, C = 1002, D = 1003, S = 1004, T = 1005, R = 1006;
const char* const kDeclarations =
    "var int a[3, 4]\nvar int b[3, 4]\nvar int c[4, 3]\nvar real d[3, 4]\nvar str s[3]\nvar str t[3]\n"
    "var int r[8]";

class SaveTest : public GameFixture {
protected:
    // Appends END_PROGRAM, so the bodies below leave it out. The result is the list of reported
    // codes, and an empty list means that nothing was reported. Save files outlive a call, so a
    // later Game in the same test can load what an earlier one wrote.
    std::vector<int32_t> Game(const std::string& body) { return RunBody(kDeclarations, body + "\nEND_PROGRAM"); }
    std::string Path(const std::string& name) const { return SaveFolder() + name; }
    // A file that can't be opened gives an empty result rather than a failure, so a test that
    // relies on the contents has to check for that itself.
    Bytes File(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const std::string& name, const Bytes& bytes) const {
        // An output stream creates the file but not its folder. The stream is a temporary, so it
        // is flushed and closed at the end of the statement, before the game opens the file.
        std::filesystem::create_directories(SaveFolder());
        std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    }
    // With files limited to the old file's size, a larger rewrite fails with 102140 (the
    // system's "file too large") and leaves the old file as it was.
    bool WriteFailsAndKeeps(const Bytes& old) {
        // By default SIGXFSZ ends the process. With the signal ignored, the write returns an error
        // that the save code can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit leaves 64 bytes beyond the old size, so the added entry has to need more than
        // that. Multiples of 7919 give the twelve elements varied bytes, which pack badly.
        rlimit limit{old.size() + 64, old.size() + 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<int32_t> reports =
            Game("LOOP 12\n  LET a[(LOOP_COUNT - 1) / 4, (LOOP_COUNT - 1) % 4] = LOOP_COUNT * 7919\nEND\n"
                 "SAVE_WRITE DNO=2, TARGET=a, FILE=\"full\"");
        return reports == std::vector<int32_t>{102140} &&
               FirstReportText().find("ファイルが大きすぎます。") != std::string::npos && File("full.sd") == old;
    }
    // The offsets of the index, by DNO.
    std::vector<uint32_t> Index(const Bytes& file) const {
        // Slot 0 stays unused so that a DNO is its own subscript. The index starts after the 16
        // header bytes: DNO 1 is read at 16 and DNO 1024 at 4108, the last four bytes before the
        // first entry at 4112.
        std::vector<uint32_t> offsets(1025);
        for (uint32_t d = 1; d <= 1024; ++d) ReadLe32At(file, 16 + 4 * (d - 1), offsets[d]);
        return offsets;
    }
};

void Le32(Bytes& b, uint32_t v) {
    // Lowest byte first, whatever the host's byte order: 481 (0x1E1) becomes E1 01 00 00.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Bytes Packed(const Bytes& payload) {
    // The buffer starts at zlib's worst-case size. compress2 then overwrites length with the size
    // really used, and the resize cuts off the rest, so that the size stored in an entry is the
    // exact one.
    uLongf length = compressBound(static_cast<uLong>(payload.size()));
    Bytes out(length);
    compress2(out.data(), &length, payload.data(), static_cast<uLong>(payload.size()), 1);
    out.resize(length);
    return out;
}

// A save file of entries (DNO, kind, variable, data, unpacked size) one after the other.
struct EntrySpec {
    uint32_t mDno;
    // 0 holds one variable's payload and 2 a group, the kind that the group test finds in a
    // written file.
    uint8_t mKind;
    uint16_t mVariable;
    // Written as it is, so it must already be packed if the entry is meant to be sound.
    Bytes mData;
    // Stated by the caller, not derived from mData, so that a case can claim a wrong size.
    uint32_t mUnpacked;
};
Bytes SaveFileOf(const std::vector<EntrySpec>& entries, int32_t version = 481) {
    Bytes b = {'K', 'S', 'S', 'D'};
    Le32(b, static_cast<uint32_t>(version));
    Le32(b, static_cast<uint32_t>(entries.size()));
    Le32(b, 1024);
    // 16 header bytes and 1024 index slots of 4 bytes make 4112. Slots without an entry stay zero.
    b.resize(4112, 0);
    for (const EntrySpec& e : entries) {
        // The offset is the file's size before the entry is added, so the first entry gets 4112.
        // DNO 3, for example, has its slot at 24. A DNO outside 1 to 1024 has no slot, and storing
        // one would write outside the index; its entry is still appended and counted.
        if (e.mDno >= 1 && e.mDno <= 1024) StoreLe32(b.data() + 16 + 4 * (e.mDno - 1), static_cast<uint32_t>(b.size()));
        Le32(b, e.mDno);
        b.push_back(e.mKind);
        b.push_back(1);
        b.push_back(static_cast<uint8_t>(e.mVariable));
        b.push_back(static_cast<uint8_t>(e.mVariable >> 8));
        Le32(b, static_cast<uint32_t>(e.mData.size()));
        Le32(b, e.mUnpacked);
        b.insert(b.end(), e.mData.begin(), e.mData.end());
    }
    return b;
}

// The payload of one integer, and of texts with the given lengths.
Bytes IntPayload(int64_t v) {
    Bytes p;
    // Type 1, no dimensions, 8 bytes of data, then the value: 20 bytes in all, which is the
    // unpacked size the sound entries below state.
    Le32(p, 1);
    Le32(p, 0);
    Le32(p, 8);
    // The cast to unsigned keeps the shift well defined for negative values.
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    return p;
}
Bytes TextsPayload(const std::vector<uint32_t>& lengths) {
    Bytes data;
    for (uint32_t n : lengths) {
        // Each text is its length followed by that many bytes, so lengths 3 and 2 give 7 + 6 = 13
        // bytes of data.
        Le32(data, n);
        data.insert(data.end(), n, 'x');
    }
    Bytes p;
    // Type 3, then one dimension with the number of texts, then the data size.
    Le32(p, 3);
    Le32(p, 1);
    Le32(p, static_cast<uint32_t>(lengths.size()));
    Le32(p, static_cast<uint32_t>(data.size()));
    p.insert(p.end(), data.begin(), data.end());
    return p;
}

TEST_F(SaveTest, VariablesRoundTripAndMustFitTheirTargets) {
    // The first two writes name no file and stay pending; the third names one and stores all three
    // entries. The loads find that file without its extension, with it, and in capitals.
    ASSERT_EQ(Game(R"(
LOOP 12
  LET a[(LOOP_COUNT - 1) / 4, (LOOP_COUNT - 1) % 4] = LOOP_COUNT * 11
END
LET s[0] = "日本"
LET s[2] = "語"
LET r[3] = -5
SAVE_WRITE DNO=1, TARGET=a
SAVE_WRITE DNO=2, TARGET=s
SAVE_WRITE DNO=3, TARGET=r[3], FILE="save01"
SAVE_LOAD FILE="save01", DNO=1, TARGET=b
SAVE_LOAD FILE="save01.sd", DNO=2, TARGET=t
SAVE_LOAD FILE="SAVE01.sd", DNO=3, TARGET=r[5])"),
              std::vector<int32_t>{});
    // Elements are numbered row by row: LOOP_COUNT 6 sets a[1, 1], which is element 5 and holds
    // 66.
    for (int e = 0; e < 12; ++e) EXPECT_EQ(Int(B, e), (e + 1) * 11) << e;
    EXPECT_EQ(Text(T, 0), "日本");
    // s[1] was never set, and an empty text has to survive the trip too.
    EXPECT_EQ(Text(T, 1), "");
    EXPECT_EQ(Text(T, 2), "語");
    EXPECT_EQ(Int(R, 5), -5);
    EXPECT_TRUE(std::filesystem::exists(Path("save01.sd")));

    // c also has 12 elements, but as 4 by 3, so the total alone is not enough. The next two
    // targets differ in the number of dimensions, and d has the right shape but the wrong type.
    EXPECT_EQ(Game("SAVE_LOAD FILE=\"save01\", DNO=1, TARGET=c"), std::vector<int32_t>{108090});
    EXPECT_EQ(Game("SAVE_LOAD FILE=\"save01\", DNO=1, TARGET=r"), std::vector<int32_t>{108080});
    EXPECT_EQ(Game("SAVE_LOAD FILE=\"save01\", DNO=1, TARGET=r[0]"), std::vector<int32_t>{108080});
    EXPECT_EQ(Game("SAVE_LOAD FILE=\"save01\", DNO=1, TARGET=d"), std::vector<int32_t>{102120});
    EXPECT_NE(FirstReportText().find("REAL_DIM で宣言された変数"), std::string::npos) << FirstReportText();
    EXPECT_EQ(Game("SAVE_LOAD FILE=\"save01\", DNO=4, TARGET=b"), std::vector<int32_t>{102110});
    EXPECT_EQ(Game("SAVE_LOAD FILE=\"nothing\", DNO=1, TARGET=b"), std::vector<int32_t>{102100});
    EXPECT_EQ(Game("SAVE_LOAD FILE=\"save01\", DNO=1, LAYER=\"bg\""), std::vector<int32_t>{108100});
}

TEST_F(SaveTest, GroupsSaveEveryVariableOfACategoryAndType) {
    ASSERT_TRUE(LoadBody("var int x category 2 = 1\nvar int y[2] category 2 = 2\nvar int z category 3 = 3\n"
                         "var real w category 2 = 4.5",
                         R"(
SAVE_WRITE DNO=7, INT_CAT2=1, FILE="group"
LET x = 10
LET y[1] = 20
LET z = 30
LET w = 40
SAVE_LOAD FILE="group", DNO=7
END_PROGRAM)"));
    Run();
    EXPECT_EQ(Reports(), std::vector<int32_t>{});
    // x and y[1] return to their saved values, although the load names no target. z is in another
    // category and w has another type, so both keep what was set after the write.
    EXPECT_EQ(Int(1000), 1);
    EXPECT_EQ(Int(1001, 1), 2);
    EXPECT_EQ(Int(1002), 30);
    EXPECT_DOUBLE_EQ(Real(1003), 40.0);
    SaveEntryView entry;
    Bytes file = File("group.sd");
    ASSERT_EQ(FindSaveEntry(file, 7, entry), 0);
    EXPECT_EQ(entry.mKind, 2);
}

TEST_F(SaveTest, NewEntriesAreAppendedAndOldOnesReplacedInPlace) {
    ASSERT_EQ(Game(R"(
LET r[0] = 1
SAVE_WRITE DNO=1, TARGET=r[0]
SAVE_WRITE DNO=3, TARGET=r[0], FILE="order")"),
              std::vector<int32_t>{});
    ASSERT_EQ(Game("LET r[0] = 2\nSAVE_WRITE DNO=2, TARGET=r[0], FILE=\"order\""), std::vector<int32_t>{});
    Bytes file = File("order.sd");
    uint32_t count = 0;
    ReadLe32At(file, 8, count);
    EXPECT_EQ(count, 3u);
    std::vector<uint32_t> index = Index(file);
    // Offsets show the order in the file: 1, 3, 2. An added entry goes to the end, not to its
    // place by number.
    EXPECT_EQ(index[1], 4112u);
    EXPECT_LT(index[1], index[3]);
    EXPECT_LT(index[3], index[2]);

    ASSERT_EQ(Game(R"(
LET r[0] = 9
SAVE_WRITE DNO=1, TARGET=r[0], FILE="order"
SAVE_LOAD FILE="order", DNO=1, TARGET=r[1]
SAVE_LOAD FILE="order", DNO=2, TARGET=r[2]
SAVE_LOAD FILE="order", DNO=3, TARGET=r[3])"),
              std::vector<int32_t>{});
    // Loading all three entries proves that the offsets still lead to the right data after DNO 1
    // was replaced.
    EXPECT_EQ(Int(R, 1), 9);
    EXPECT_EQ(Int(R, 2), 2);
    EXPECT_EQ(Int(R, 3), 1);
    file = File("order.sd");
    ReadLe32At(file, 8, count);
    EXPECT_EQ(count, 3u);
    std::vector<uint32_t> rewritten = Index(file);
    EXPECT_EQ(rewritten[1], 4112u);  // the new DNO 1 in its old place
    EXPECT_LT(rewritten[3], rewritten[2]);
}

TEST_F(SaveTest, PendingEntriesAndNames) {
    // A number can be pending only once. In the next run DATA_BUFFER_FREE_ALL drops the pending
    // entry, which makes DNO 1 free again.
    EXPECT_EQ(Game("SAVE_WRITE DNO=1, TARGET=r\nSAVE_WRITE DNO=1, TARGET=r"), std::vector<int32_t>{102170});
    EXPECT_EQ(Game("SAVE_WRITE DNO=1, TARGET=r\nDATA_BUFFER_FREE_ALL\nSAVE_WRITE DNO=1, TARGET=r, FILE=\"x.SD\""),
              std::vector<int32_t>{});
    // The extension is recognised in capitals, so no second one is added.
    EXPECT_TRUE(std::filesystem::exists(Path("x.SD")));
    EXPECT_EQ(Game("SAVE_WRITE DNO=1, TARGET=r, FILE=\"a/b\""), std::vector<int32_t>{102150});
    EXPECT_EQ(Game("SAVE_WRITE DNO=1, TARGET=r, FILE=\"a\\\\b\""), std::vector<int32_t>{102150});
    // 33 characters are refused and 32 pass, although the added extension makes the file's name
    // longer.
    EXPECT_EQ(Game("SAVE_WRITE DNO=1, TARGET=r, FILE=\"" + std::string(33, 'n') + "\""), std::vector<int32_t>{102160});
    EXPECT_EQ(Game("SAVE_WRITE DNO=1, TARGET=r, FILE=\"" + std::string(32, 'n') + "\""), std::vector<int32_t>{});
    // The trail byte of 表 is a backslash's byte, not a separator.
    EXPECT_EQ(Game("SAVE_WRITE DNO=1, TARGET=r, FILE=\"表\""), std::vector<int32_t>{});
    EXPECT_TRUE(std::filesystem::exists(Path("表.sd")));
    EXPECT_EQ(Game("SAVE_WRITE DNO=1, LAYER=\"bg\""), std::vector<int32_t>{101250});

    std::string engine, native;
    // With the extension added, ".." becomes a plain file name inside the save folder instead of
    // the parent folder.
    EXPECT_EQ(SaveFilePath("..", engine, native), 0);
    EXPECT_EQ(native, SaveFolder() + "...sd");
}

TEST_F(SaveTest, DamagedFilesAreRefusedAndRestoreNothing) {
    Bytes packed = Packed(IntPayload(77));
    // Kept unpacked so that cases can change one field and pack it again: the type at 0, the
    // number of dimensions at 4, the data size at 8. Unpacking then succeeds, and the damage meets
    // the checks on the payload itself.
    Bytes one = IntPayload(77);
    // "past" loses its last 2 bytes, so the stated size runs beyond the file. "larger" claims 10
    // bytes for a payload of 20, too little room to unpack into. "block" is a group whose inner
    // block names variable 0x03EE, or 1006, and promises 50 bytes where none follow.
    struct Case {
        const char* mName;
        Bytes mFile;
        int32_t mError;          // 0: a message box
        const char* mBox;
    } cases[] = {
        {"magic", [] { Bytes b = SaveFileOf({}); b[0] = 'X'; return b; }(), 108030, nullptr},
        {"version", SaveFileOf({}, 480), 108040, nullptr},
        {"short", Bytes{'K', 'S', 'S', 'D'}, 108030, nullptr},
        {"past", [&] { Bytes b = SaveFileOf({{1, 0, 0, packed, 20}}); b.resize(b.size() - 2); return b; }(), 900000, nullptr},
        {"zlib", SaveFileOf({{1, 0, 0, Bytes(10, 0x55), 20}}), 0, "Uncompress Error."},
        {"larger", SaveFileOf({{1, 0, 0, packed, 10}}), 0, "Uncompress Error."},
        {"type", SaveFileOf({{1, 0, 0, Packed([&] { Bytes p = one; p[0] = 9; return p; }()), 20}}), 900000, nullptr},
        {"data", SaveFileOf({{1, 0, 0, Packed([&] { Bytes p = one; p[8] = 16; return p; }()), 20}}), 900000, nullptr},
        {"dims", SaveFileOf({{1, 0, 0, Packed([&] { Bytes p = one; p[4] = 9; return p; }()), 20}}), 900000, nullptr},
        {"kind", SaveFileOf({{1, 5, 0, packed, 20}}), 900000, nullptr},
        {"huge", SaveFileOf({{1, 0, 0, packed, 40000045}}), 108070, nullptr},
        {"size", SaveFileOf({{1, 0, 0, Packed([&] { Bytes p = one; StoreLe32(p.data() + 8, 40000001); return p; }()), 20}}), 108070, nullptr},
        {"image", SaveFileOf({{1, 1, 0, packed, 20}}), 108050, nullptr},
        {"block", SaveFileOf({{1, 2, 0, Bytes{0, 1, 0xEE, 0x03, 50, 0, 0, 0, 20, 0, 0, 0}, 20}}), 900000, nullptr},
        {"text", SaveFileOf({{1, 0, 0, Packed(TextsPayload({3, 4097, 2})), 5000}}), 0, "※不正セーブファイルの可能性※"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Put("bad.sd", c.mFile);
        // Both variables get values before the load, so any partial restore would show. The "text"
        // case needs a str target, because its payload holds texts.
        std::string body = std::string("LET r[0] = 5\nLET s[0] = \"kept\"\nSAVE_LOAD FILE=\"bad\", DNO=1, TARGET=") +
                           (std::strcmp(c.mName, "text") == 0 ? "s" : "r[0]");
        std::vector<int32_t> want;
        // Cases that end in a message box report no code, so the list stays empty for them.
        if (c.mError != 0) want.push_back(c.mError);
        EXPECT_EQ(Game(body), want);
        if (c.mBox != nullptr) {
            EXPECT_NE(Printed().find(c.mBox), std::string::npos) << Printed();
            EXPECT_EQ(Int(R, 7), 0);
        }
        EXPECT_EQ(Int(R, 0), 5);
        EXPECT_EQ(Text(S, 0), "kept");
    }
    // The box names the file.
    EXPECT_NE(Printed().find("bad.sd"), std::string::npos) << Printed();
}

// The data size of a payload must be 8 bytes per element of its dimensions: a size that
// disagrees (one element less or more, or no data) is damage, and the target keeps its values.
// Without the check a short payload was copied as if whole, reading past it.
TEST_F(SaveTest, APayloadWhoseSizeDisagreesWithItsElementsIsRefused) {
    const uint32_t elements = 12;  // b: int[3, 4]
    struct Case {
        const char* mWhat;
        // A whole b needs 8 * 12 = 96 bytes, and the cases state 88, 104 and 0. A single element
        // needs 8.
        uint32_t mDataSize;
        bool mWhole;
    };
    const Case cases[] = {
        {"one element less", 8 * elements - 8, true},
        {"one element more", 8 * elements + 8, true},
        {"no data", 0, true},
        {"one element, no data", 0, false},
        {"one element, two elements of data", 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        Bytes payload;
        Le32(payload, 1);
        // The number of dimensions: two for the whole array, followed by 3 and 4, and none for a
        // single element.
        Le32(payload, c.mWhole ? 2 : 0);
        if (c.mWhole) {
            Le32(payload, 3);
            Le32(payload, 4);
        }
        Le32(payload, c.mDataSize);
        // As many bytes follow as the size states, so only the dimensions disagree with it. The
        // values from 0xA0 up would show in b if they were copied.
        for (uint32_t i = 0; i < c.mDataSize; ++i) payload.push_back(static_cast<uint8_t>(0xA0 + i % 16));
        Put("sizes.sd", SaveFileOf({{1, 0, 0, Packed(payload), static_cast<uint32_t>(payload.size())}}));
        std::string fill = "LOOP 12\n  LET b[(LOOP_COUNT - 1) / 4, (LOOP_COUNT - 1) % 4] = LOOP_COUNT\nEND\n";
        EXPECT_EQ(Game(fill + "SAVE_LOAD FILE=\"sizes\", DNO=1, TARGET=" + (c.mWhole ? "b" : "b[1, 1]")),
                  std::vector<int32_t>{900000});
        for (int e = 0; e < 12; ++e) EXPECT_EQ(Int(B, e), e + 1) << e;
    }
}

TEST_F(SaveTest, ARefusedRewriteKeepsThePreviousFile) {
    Bytes packed = Packed(IntPayload(1));
    // DNO 2000 has no index slot, so it is met only by going through the entries, as the rewrite
    // does to carry them over.
    Bytes old = SaveFileOf({{1, 0, 0, packed, 20}, {2000, 0, 0, packed, 20}});
    Put("keep.sd", old);
    EXPECT_EQ(Game("SAVE_WRITE DNO=1, TARGET=r[0], FILE=\"keep\""), std::vector<int32_t>{});
    EXPECT_NE(Printed().find("( DNO = 2000 ) 不正なDNO番号を検出しました。"), std::string::npos) << Printed();
    EXPECT_EQ(File("keep.sd"), old);
    // The old file must be the only one left: a refused rewrite leaves no partial file beside it.
    for (const auto& item : std::filesystem::directory_iterator(SaveFolder()))
        EXPECT_EQ(item.path().filename(), "keep.sd");
}

TEST_F(SaveTest, AFailedWriteKeepsThePreviousFile) {
    ASSERT_EQ(Game("LET r[0] = 1\nSAVE_WRITE DNO=1, TARGET=r[0], FILE=\"full\""), std::vector<int32_t>{});
    Bytes old = File("full.sd");
    ASSERT_FALSE(old.empty());
    // The child can write no file larger than the old one: the rewrite fails like a full disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The limit and the ignored signal stay in the child. Its result travels as the exit code, and
    // _exit skips the exit handlers and static destructors copied from the parent.
    if (child == 0) _exit(WriteFailsAndKeeps(old) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WIFEXITED comes first because a child killed by a signal has no exit code to read.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(File("full.sd"), old);
    for (const auto& item : std::filesystem::directory_iterator(SaveFolder()))
        EXPECT_EQ(item.path().filename(), "full.sd");
}

}  // namespace
