/*
 * Decides, before a character is drawn, whether it still fits on the line and the page. The free
 * width is tested from tightest to widest: no room for one more character, room for just one, then
 * room for fewer than four. The shared message state carries the pen, the text position and the
 * drawing position, and a branch that draws here must move them itself. A false result leaves the
 * entry for the caller to draw at the pen, which may by then be on a new line.
 */
#include "text/line_breaking.h"

#include <algorithm>
#include <iterator>

#include "text/glyph_draw.h"
#include "text/state.h"

namespace {

// Shift-JIS codes of the characters that may not start a line (small kana, the closing
// punctuation), that may not end one, and the pair kept together.
constexpr uint16_t kNoLineStart[] = {
    0x829F, 0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82E1, 0x82E3, 0x82E5, 0x82C1,  // ぁぃぅぇぉゃゅょっ
    0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362,  // ァィゥェォャュョッ
    0x8142, 0x8141, 0x8176, 0x8178, 0x816A,                                  // 。、」』）
};
constexpr uint16_t kNoLineEnd[] = {0x8175, 0x8177, 0x8169};  // 「『（
constexpr uint16_t kExclamation = 0x8149, kQuestion = 0x8148;  // ！？

template <size_t N>
bool OneOf(uint16_t code, const uint16_t (&codes)[N]) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// The two-byte code at a text position, or 0 when the text has no two bytes there.
uint16_t TwoByteCodeAt(int32_t position) {
    const MessageText& m = g_MessageText;
    if (position < 0 || position + 2 > m.mTextLength) return 0;
    return static_cast<uint16_t>(static_cast<uint8_t>(m.mText[static_cast<size_t>(position)]) << 8 |
                                 static_cast<uint8_t>(m.mText[static_cast<size_t>(position) + 1]));
}

int32_t LineHeightOf(int32_t entry) {
    return entry < kMessageEntries ? g_MessageText.mEntryLineHeights[static_cast<size_t>(entry)] : 0;
}

bool Full(int32_t y, int32_t nextLineHeight, int32_t height) {
    // With height 100 and a next line of 24, the page is full from y = 74 on.
    return static_cast<int64_t>(y) + nextLineHeight + 2 >= height;
}

bool PassOver() {
    // Moving to the end of the text leaves no bytes for the entries that follow, so they draw
    // nothing even after a page change.
    g_MessageText.mTextPosition = g_MessageText.mTextLength;
    return true;
}

// False means the pen now stands at the start of a line with room, and the entry is still to be
// drawn.
bool NewLine(int32_t lineHeight, int32_t nextLineHeight, int32_t height) {
    MessageText& m = g_MessageText;
    m.mPenX = 0;
    m.mPenY += lineHeight;
    return Full(m.mPenY, nextLineHeight, height) ? PassOver() : false;
}

void DrawAtPen(uint16_t code, const GlyphStyle& style, ObjectNode* layer) {
    MessageText& m = g_MessageText;
    m.mPenX += DrawGlyph(code, style, 0, m.mPenX, m.mPenY, layer);
}

}  // namespace

bool BreakLine(ObjectNode* layer) {
    MessageText& m = g_MessageText;
    GlyphTarget target;
    if (!TextLayers().mTarget(layer, target)) target = {};
    int32_t d = m.mDrawPosition;
    int64_t w = target.mWidth, x = m.mPenX;
    int32_t s = m.mEntrySizes[static_cast<size_t>(d)];
    int32_t lineHeight = LineHeightOf(d), nextLineHeight = LineHeightOf(d + 1);
    if (Full(m.mPenY, nextLineHeight, target.mHeight)) return PassOver();

    bool twoByte = m.mCodes[static_cast<size_t>(d)] == '2';
    uint16_t code = twoByte ? TwoByteCodeAt(m.mTextPosition) : 0;
    // With width 200 and size 20, a new line starts from x = 178, and from x = 158 only a
    // character that may not start a line is still drawn here.
    if (x + 2 + s >= w) return NewLine(lineHeight, nextLineHeight, target.mHeight);
    if (x + 2 + 2 * s >= w) {
        if (!twoByte || !OneOf(code, kNoLineStart)) return NewLine(lineHeight, nextLineHeight, target.mHeight);
        DrawAtPen(code, EntryStyle(d), layer);
        m.mTextPosition += 2;
        return true;
    }
    if (x + 2 + 4 * s >= w && twoByte) {
        bool pair = code == kExclamation && d + 1 < m.mEntryCount && m.mCodes[static_cast<size_t>(d) + 1] == '2' &&
                    TwoByteCodeAt(m.mTextPosition + 2) == kQuestion;
        if (pair) {
            GlyphStyle style = EntryStyle(d);
            DrawAtPen(kExclamation, style, layer);
            DrawAtPen(kQuestion, style, layer);
            m.mTextPosition += 4;
            // Two entries are used up: this step skips one and the caller's loop the other.
            ++m.mDrawPosition;
            return true;
        }
        // An opening bracket this near the edge moves down, so that it is not left at the line
        // end.
        if (OneOf(code, kNoLineEnd)) return NewLine(lineHeight, nextLineHeight, target.mHeight);
    }
    return false;
}
