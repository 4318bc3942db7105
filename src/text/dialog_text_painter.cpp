#include "text/dialog_text_painter.h"

#include <cstdint>
#include <string>

#include "common/cp932.h"
#include "common/sjis.h"
#include "platform/ui/dialog_text.h"
#include "text/glyph_draw.h"
#include "text/glyph_rasterize.h"
#include "text/state.h"
#include "text/text_startup.h"

namespace {

// Without any font the dialogs keep their layout and show no text, rather than report a font
// error for every character.

// The dialog font: the named face when the list has it, else the face of slot 0.
void UseFace(std::string_view faceUtf8) {
    std::string face = Utf8ToCp932(faceUtf8);
    g_DialogFontSlot.mFace = g_FontSlots[0].mFace;
    for (size_t i = 0; i < g_FontList.size(); ++i)
        if (g_FontList[i].mFace == face) g_DialogFontSlot.mFace = static_cast<int32_t>(i);
}

template <typename PerCharacter>
int32_t ForEachCharacter(std::string_view utf8, PerCharacter each) {
    std::string sjis = Utf8ToCp932(utf8);
    int32_t advance = 0;
    for (size_t at = 0; at < sjis.size();) {
        size_t n = SjisCharLength(sjis, at);
        auto lead = static_cast<uint8_t>(sjis[at]);
        uint16_t code = n == 2 ? static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(sjis[at + 1])) : lead;
        advance += each(code, advance);
        at += n;
    }
    return advance;
}

// Dialogs advance as GDI's text functions do, by the font's own widths, not by the message
// text's measure.
int32_t FontAdvance() { return (g_DialogFontSlot.mLastFontAdvance + 2) / 4; }

GlyphStyle DialogStyle(int32_t pixels, uint32_t color) {
    GlyphStyle style;
    style.mColor = static_cast<int32_t>(color & 0xFFFFFF);
    style.mGradient = 0;
    style.mSize = style.mCellHeight = pixels;
    style.mSmoothing = 1;
    style.mOverwrite = 1;  // blended over the dialog's face
    return style;
}

int32_t Draw(const ui::DialogCanvas& canvas, int32_t x, int32_t y, std::string_view utf8, std::string_view face,
             int32_t pixels, uint32_t color) {
    SetUpFonts();
    if (g_FontList.empty()) return ui::NoDialogTextPainter().mDraw(canvas, x, y, utf8, face, pixels, color);
    UseFace(face);
    GlyphStyle style = DialogStyle(pixels, color);
    GlyphTarget target{canvas.mPixels, canvas.mWidth, canvas.mHeight};
    return ForEachCharacter(utf8, [&](uint16_t code, int32_t at) {
        DrawnArea area;
        StampGlyph(g_DialogFontSlot, code, style, 0, x + at, y, target, area);
        return FontAdvance();
    });
}

int32_t Measure(std::string_view utf8, std::string_view face, int32_t pixels) {
    SetUpFonts();
    if (g_FontList.empty()) return ui::NoDialogTextPainter().mMeasure(utf8, face, pixels);
    UseFace(face);
    return ForEachCharacter(utf8, [&](uint16_t code, int32_t) {
        RasterizeGlyphIn(g_DialogFontSlot, code, pixels, pixels, 0, 1);
        return FontAdvance();
    });
}

}  // namespace

void InstallDialogTextPainter() { ui::SetDialogTextPainter({&Draw, &Measure}); }
