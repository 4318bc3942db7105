// Glyph drawing as the message uses it: a 20-pixel Japanese character with smoothing, taken
// apart into its steps (the character code, FreeType's raster into the four-times bitmap, the
// stamp into a 640 x 480 layer), and a whole page of message text. The steps are measured
// against each other in one run; the page shows what one frame of "show at once" costs.

#include <benchmark/benchmark.h>

#include <vector>

#include "common/cp932.h"
#include "platform/font/glyph_raster.h"
#include "text/coverage_tables.h"
#include "text/font_list.h"
#include "text/glyph_draw.h"
#include "text/glyph_rasterize.h"
#include "text/message_drawing.h"
#include "text/message_text.h"
#include "text/sjis_codepoint.h"
#include "text/state.h"
#include "text/text_startup.h"

namespace {

constexpr uint16_t kKanji = 0x8ABF;  // 漢
std::vector<uint8_t> g_Pixels(640 * 480 * 4);
ObjectNode* const kLayer = reinterpret_cast<ObjectNode*>(&g_Pixels);

bool Target(ObjectNode*, GlyphTarget& target) {
    target = {g_Pixels.data(), 640, 480};
    return true;
}
void Drawn(ObjectNode*, int32_t, int32_t, int32_t, int32_t) {}
void Mark(ObjectNode*, bool) {}

void SetUp() {
    static bool done = false;
    if (done) return;
    done = true;
    SetUpFonts();
    SetTextLayerAccess({&Target, &Drawn, &Mark});
}

GlyphStyle Style() {
    GlyphStyle style;
    style.mSize = style.mCellHeight = 20;
    style.mOverwrite = 1;
    return style;
}

void BM_CharacterCode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CodepointOfSjis(kKanji));
}
BENCHMARK(BM_CharacterCode);

void BM_FreeTypeRaster(benchmark::State& state) {
    SetUp();
    std::vector<uint8_t> bits(128 * 128 / 8);
    const font::FontFamily& family = g_FontList[static_cast<size_t>(g_FontSlots[0].mFace)].mFamily;
    for (auto _ : state) {
        std::fill(bits.begin(), bits.end(), 0xFF);
        benchmark::DoNotOptimize(font::RasterizeCharacter(family, 0x6F22, 80, false, bits.data(), 128));
        benchmark::DoNotOptimize(bits.data());
    }
}
BENCHMARK(BM_FreeTypeRaster);

void BM_StampOnly(benchmark::State& state) {
    SetUp();
    RasterizeGlyph(kKanji, 20, 20, 0, 1);
    GlyphTarget target{g_Pixels.data(), 640, 480};
    for (auto _ : state) {
        DrawnArea area;
        StampRaster(g_FontSlots[0], Style(), 0, 100, 100, target, area);
        benchmark::DoNotOptimize(g_Pixels.data());
    }
}
BENCHMARK(BM_StampOnly);

void BM_DrawGlyph(benchmark::State& state) {
    SetUp();
    for (auto _ : state) benchmark::DoNotOptimize(DrawGlyph(kKanji, Style(), 0, 100, 100, kLayer));
}
BENCHMARK(BM_DrawGlyph);

void BM_DrawGlyphOutline(benchmark::State& state) {
    SetUp();
    for (auto _ : state) benchmark::DoNotOptimize(DrawGlyph(kKanji, Style(), 2, 100, 100, kLayer));
}
BENCHMARK(BM_DrawGlyphOutline);

// 300 characters at 20 pixels: a full 640 x 480 page, drawn in one pass.
void BM_MessagePage(benchmark::State& state) {
    SetUp();
    std::string line = Utf8ToCp932("吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。");
    for (auto _ : state) {
        g_MessageText.mFinished = 1;
        ResetMessageText();
        g_MessageText.mLayer = kLayer;
        g_MessageText.mPenX = g_MessageText.mPenY = 0;
        for (int i = 0; i < 9; ++i) AppendCharacters(line);
        g_ShowAtOnce = true;
        DrawMessageText();
    }
    state.SetItemsProcessed(state.iterations() * 9 * 32);
}
BENCHMARK(BM_MessagePage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
