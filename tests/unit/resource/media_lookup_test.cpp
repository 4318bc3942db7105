/*
 * Checks the way from a media name to a file: NormaliseMediaName brings the name into one
 * spelling, and LocateMedia finds the file, trying extensions if the name has none. The order of
 * extensions is global state set by SetMediaPriorities, separately for images and sounds.
 * LocateMedia returns 0 with the full resolved name, or 1 if nothing fits.
 */
#include "resource/media_lookup.h"

#include <array>

#include "common/cp932.h"
#include "core/state.h"
#include "resource/memory_files.h"
#include "resource/pack_registry.h"
#include "resource_fixture.h"

namespace {

using MediaLookupTest = ResourceTest;

// Slashes become backslashes, and a leading colon or slash, surplus parent steps and a final slash
// are dropped: a/b/../../../c climbs one level too far and still gives c. Two spellings are kept:
// a double slash stays double, and a closing ".." without a slash after it is not resolved.
TEST_F(MediaLookupTest, NamesAreNormalisedLikeObjectPaths) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\\b\\..\\c.png", "a\\c.png"},
        {"BG\\.\\Title.PNG", "bg\\title.png"},
        {"bg01", "bg01"},
        {":bg", "bg"},
        {":/cg/a", "cg\\a"},
        {"/cg/a", "cg\\a"},
        {"../bg", "bg"},
        {"a/b/../../../c", "c"},
        {"a/", "a"},
        {"a//b", "a\\\\b"},
        {"a\\..", "a\\.."},
        {".hidden\\x", ".hidden\\x"},
        {"with space\\x", "with space\\x"},
        // A double-byte character whose trail byte is a backslash, and one whose trail byte is
        // an upper-case letter, stay as they are.
        {Utf8ToCp932("表\\x"), Utf8ToCp932("表\\x")},
        {Utf8ToCp932("アA"), Utf8ToCp932("アa")},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NormaliseMediaName(in), out) << in;
}

TEST_F(MediaLookupTest, ExtensionsAreProbedInTheConfiguredOrder) {
    WriteFile("bg/bg01.bmp", Bytes("bmp"));
    WriteFile("bg/bg01.png", Bytes("png"));
    WriteFile("bg/bg02.png", Bytes("png"));
    WriteFile("se/hit.wav", Bytes("wav"));
    struct Case {
        std::array<uint8_t, 5> mImage;
        std::array<uint8_t, 2> mSound;
        const char* mName;
        int mClass;
        int mResult;
        const char* mResolved;
    };
    // Image code 1 means png and 2 means bmp, the reverse of the codes of FileTypeOf. Code 9 is
    // passed over and the next one tried; all zeros try nothing. A name with an extension needs no
    // priorities but must suit its class, while kMediaOther takes any listed file but never adds
    // an extension.
    const Case cases[] = {
        {{2, 1, 0, 0, 0}, {1, 2}, "BG\\bg01", kMediaImage, 0, "bg\\bg01.bmp"},
        {{1, 2, 0, 0, 0}, {1, 2}, "bg\\bg01", kMediaImage, 0, "bg\\bg01.png"},
        {{2, 1, 0, 0, 0}, {1, 2}, "bg\\bg02", kMediaImage, 0, "bg\\bg02.png"},
        {{0, 0, 0, 0, 0}, {1, 2}, "bg\\bg01", kMediaImage, 1, nullptr},
        {{9, 2, 0, 0, 0}, {1, 2}, "bg\\bg01", kMediaImage, 0, "bg\\bg01.bmp"},
        {{1, 2, 3, 4, 5}, {1, 2}, "se\\hit", kMediaSound, 0, "se\\hit.wav"},
        {{1, 2, 3, 4, 5}, {1, 0}, "se\\hit", kMediaSound, 1, nullptr},
        {{0, 0, 0, 0, 0}, {0, 0}, "bg\\bg01.PNG", kMediaImage, 0, "bg\\bg01.png"},
        {{0, 0, 0, 0, 0}, {0, 0}, "se\\hit.wav", kMediaSound, 0, "se\\hit.wav"},
        {{0, 0, 0, 0, 0}, {0, 0}, "bg\\bg01.png", kMediaSound, 1, nullptr},
        {{0, 0, 0, 0, 0}, {0, 0}, "se/HIT.WAV", kMediaOther, 0, "se\\hit.wav"},
        {{1, 2, 3, 4, 5}, {1, 2}, "bg\\bg01", kMediaOther, 1, nullptr},
    };
    for (const Case& c : cases) {
        SetMediaPriorities(c.mImage, c.mSound);
        FileRef ref;
        std::string resolved;
        EXPECT_EQ(LocateMedia(ref, c.mName, c.mClass, resolved), c.mResult) << c.mName;
        // On a miss the resolved name is left unchecked.
        if (c.mResolved != nullptr) {
            EXPECT_EQ(resolved, c.mResolved) << c.mName;
            EXPECT_EQ(ref.mKind, kFileKindLoose);
        }
    }
}

TEST_F(MediaLookupTest, AMemoryFileHidesThePackEntryInBothOrders) {
    WriteArchive("data.kpf", {{"cg\\face.png", Bytes("pack")}});
    ASSERT_EQ(RegisterPackArchives(), 0);
    AppendMemoryFile(0, "cg\\face.png", 2, Bytes("memory"));
    for (bool packaged : {false, true}) {
        g_AppendedData = packaged;
        FileRef ref;
        std::string resolved;
        // No priorities are set in this test, so it relies on png being among those in force after
        // SetUp.
        ASSERT_EQ(LocateMedia(ref, "CG\\Face", kMediaImage, resolved), 0);
        EXPECT_EQ(ref.mKind, kFileKindMemory) << packaged;
        EXPECT_EQ(resolved, "cg\\face.png");
    }
}

}  // namespace
