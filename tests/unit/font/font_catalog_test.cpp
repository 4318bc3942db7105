// The installed families and the Windows Japanese faces they stand in for. The tests need the
// Japanese fonts that scripts/setup installs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/font/font_catalog.h"
#include "platform/font/preferred_faces.h"

namespace {

class FontCatalogTest : public testing::Test {
protected:
    void SetUp() override { mFamilies = font::ListFontFamilies(); }
    void TearDown() override { font::ReleaseFontLibraries(); }

    const font::FontFamily* Named(const std::string& name) const {
        for (const font::FontFamily& f : mFamilies)
            if (f.mName == name) return &f;
        return nullptr;
    }

    std::vector<font::FontFamily> mFamilies;
};

bool CoversJapanese(const font::FontFamily& f) {
    return std::find(f.mScripts.begin(), f.mScripts.end(), 0) != f.mScripts.end();
}

TEST_F(FontCatalogTest, ListsFamiliesByTheirJapaneseNamesWithPitchAndScripts) {
    ASSERT_FALSE(mFamilies.empty());
    EXPECT_TRUE(std::is_sorted(mFamilies.begin(), mFamilies.end(),
                               [](const auto& a, const auto& b) { return a.mName < b.mName; }));
    const font::FontFamily* gothic = Named("IPAゴシック");
    const font::FontFamily* pGothic = Named("IPA Pゴシック");
    ASSERT_NE(gothic, nullptr);
    ASSERT_NE(pGothic, nullptr);
    EXPECT_EQ(Named("IPAGothic"), nullptr);  // one entry per family, under its Japanese name
    EXPECT_EQ(gothic->mPitch, font::kPitchFixed);
    EXPECT_EQ(pGothic->mPitch, font::kPitchVariable);
    // Japanese first, then the other scripts the family covers (Latin at least).
    ASSERT_GE(gothic->mScripts.size(), 2u);
    EXPECT_EQ(gothic->mScripts[0], 0);
    EXPECT_EQ(gothic->mScripts[1], 1);
    EXPECT_TRUE(std::filesystem::exists(gothic->mRegular.mPath));
    EXPECT_FALSE(gothic->mBold.has_value());  // IPA fonts have no bold face: bold is emboldened
    for (const font::FontFamily& f : mFamilies) {
        EXPECT_FALSE(f.mScripts.empty()) << f.mName;
        if (f.mName.find("DejaVu") != std::string::npos) {
            EXPECT_FALSE(CoversJapanese(f)) << f.mName;
        }
    }
}

TEST_F(FontCatalogTest, WindowsFacesResolveToInstalledJapaneseFontsOfTheirKind) {
    struct Case {
        font::FaceKind mKind;
        uint8_t mPitch;
        const char* mStyle;
    };
    const Case cases[] = {
        {font::FaceKind::FixedGothic, font::kPitchFixed, "ゴシック"},
        {font::FaceKind::VariableGothic, font::kPitchVariable, "ゴシック"},
        {font::FaceKind::FixedMincho, font::kPitchFixed, "明朝"},
        {font::FaceKind::VariableMincho, font::kPitchVariable, "明朝"},
    };
    for (const Case& c : cases) {
        std::optional<size_t> found = font::ResolveJapaneseFace(c.mKind, mFamilies);
        ASSERT_TRUE(found.has_value()) << c.mStyle;
        const font::FontFamily& f = mFamilies[*found];
        EXPECT_TRUE(CoversJapanese(f)) << f.mName;
        EXPECT_EQ(f.mPitch, c.mPitch) << f.mName;
        EXPECT_NE(f.mName.find(c.mStyle), std::string::npos) << f.mName;
    }
    // Every Windows face names a kind; the five the engine prefers come first.
    auto faces = font::WindowsJapaneseFaces();
    ASSERT_GE(faces.size(), 5u);
    EXPECT_STREQ(faces[0].mName, "ＭＳ ゴシック");
    EXPECT_EQ(faces[2].mKind, font::FaceKind::VariableGothic);

    // Without installed Japanese fonts nothing stands in.
    std::vector<font::FontFamily> latin;
    for (const font::FontFamily& f : mFamilies)
        if (!CoversJapanese(f)) latin.push_back(f);
    EXPECT_FALSE(font::ResolveJapaneseFace(font::FaceKind::FixedGothic, latin).has_value());
}

}  // namespace
