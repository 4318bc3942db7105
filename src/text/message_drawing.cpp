/*
 * Works through the message queue and draws it into the message layer, as far as the character
 * delays allow in one call. The draw position counts entries and the text position counts bytes,
 * and both persist in g_MessageText, so the next call goes on where this one stopped. A character
 * that is not yet due or a click wait ends the call early.
 */
#include "text/message_drawing.h"

#include <cstring>

#include "core/error_report.h"
#include "platform/os/clock.h"
#include "text/glyph_draw.h"
#include "text/line_breaking.h"
#include "text/state.h"

namespace {

// Next moves on to the following entry; Stop leaves the draw position alone, so the same entry is
// tried again on the next call.
enum class Step { Next, Stop };

// Whether the character's delay has passed; the timing then moves on by exactly the delay,
// so characters keep their pace even when a frame comes late.
bool DelayPassed(int32_t entry) {
    const MessageText& m = g_MessageText;
    if (g_ShowAtOnce || m.mTextPosition == 0) return true;
    int32_t delay = m.mEntryDelays[static_cast<size_t>(entry)];
    // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    uint32_t elapsed = os::ClockMs() - g_CharacterTiming;
    if (static_cast<int64_t>(elapsed) < delay) return false;
    // With a delay of 50 and 120 ms passed, two characters are drawn in this call and 20 ms count
    // towards the third.
    g_CharacterTiming += static_cast<uint32_t>(delay);
    return true;
}

Step Character(int32_t entry, size_t bytes) {
    MessageText& m = g_MessageText;
    if (!DelayPassed(entry)) return Step::Stop;
    if (BreakLine(m.mLayer)) return Step::Next;
    // Entries whose bytes are gone (a message that became full, then got a new page) draw
    // nothing.
    if (m.mTextPosition + static_cast<int64_t>(bytes) > m.mTextLength) return Step::Next;
    const auto* text = reinterpret_cast<const uint8_t*>(m.mText.data()) + m.mTextPosition;
    uint16_t code = bytes == 2 ? static_cast<uint16_t>(text[0] << 8 | text[1]) : text[0];
    m.mPenX += DrawGlyph(code, EntryStyle(entry), 0, m.mPenX, m.mPenY, m.mLayer);
    m.mTextPosition += static_cast<int32_t>(bytes);
    return Step::Next;
}

void NewPage() {
    MessageText& m = g_MessageText;
    GlyphTarget target;
    if (TextLayers().mTarget(m.mLayer, target)) {
        // Four bytes per pixel, set to zero; the layer is then told that its whole area changed.
        std::memset(target.mPixels, 0, static_cast<size_t>(target.mWidth) * target.mHeight * 4);
        TextLayers().mDrawn(m.mLayer, 0, 0, target.mWidth, target.mHeight);
    }
    m.mPenX = m.mPenY = 0;
}

}  // namespace

void DrawMessageText() {
    MessageText& m = g_MessageText;
    if (m.mLayer == nullptr) return;
    while (m.mDrawPosition < m.mEntryCount) {
        // Restarted just before an entry is handled, so time spent waiting for a click does not
        // count towards the next character's delay.
        if (m.mRestartTiming != 0) {
            m.mRestartTiming = 0;
            g_CharacterTiming = os::ClockMs();
        }
        int32_t d = m.mDrawPosition;
        switch (m.mCodes[static_cast<size_t>(d)]) {
            case '1':
            case '2':
                if (Character(d, m.mCodes[static_cast<size_t>(d)] == '2' ? 2 : 1) == Step::Stop) return;
                break;
            case 'C':
                // Returns with the draw position still on this entry; PassClickWait steps over it.
                // Showing at once ends here, so the text after the click is paced again.
                m.mClickWait = 1;
                g_ShowAtOnce = false;
                return;
            case 'E': break;
            case 'P':
            case 'p': NewPage(); break;
            case 'R':
            case 'r':
                m.mPenX = 0;
                // Uses the line height stored with the entry, so a later change of cell height
                // does not alter breaks already queued.
                m.mPenY += m.mEntryLineHeights[static_cast<size_t>(d)];
                break;
            default: ReportError(900010, true); return;
        }
        ++m.mDrawPosition;
    }
    // The queue has run out, so a request to show the rest at once must not carry over to the next
    // message.
    g_ShowAtOnce = false;
}
