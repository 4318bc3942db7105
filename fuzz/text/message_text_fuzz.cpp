// Message text from a script: bytes 0..7 choose the style and the layer, the rest is split
// into text bytes (queued as MESSAGE_TEXT queues them) and code bytes written over the codes
// (as LET on system variable 123 can), then the whole queue is drawn at once.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/error_report.h"
#include "platform/ui/message_box.h"
#include "text/message_drawing.h"
#include "text/message_text.h"
#include "text/state.h"
#include "text/text_startup.h"

namespace {

std::vector<uint8_t> g_Pixels;
int32_t g_Width = 0, g_Height = 0;
ObjectNode* const kLayer = reinterpret_cast<ObjectNode*>(&g_Pixels);

bool Target(ObjectNode*, GlyphTarget& target) {
    target = {g_Pixels.data(), g_Width, g_Height};
    return g_Width > 0 && g_Height > 0;
}
void Drawn(ObjectNode*, int32_t, int32_t, int32_t, int32_t) {}
void Mark(ObjectNode*, bool) {}

}  // namespace

// The fonts are listed once, before the first input, and released at exit, so that neither
// counts as a leak of an input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ui::SetHeadless(true);
    SetUpFonts();
    std::atexit(&ReleaseFonts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    ui::SetHeadless(true);
    ResetErrorReportState();
    g_MessageText = MessageText{};  // the font list stays
    SetTextLayerAccess({&Target, &Drawn, &Mark});
    g_Width = data[5] % 96;
    g_Height = data[6] % 96;
    g_Pixels.assign(static_cast<size_t>(g_Width) * g_Height * 4, 0);
    MessageText& m = g_MessageText;
    m.mFinished = 1;
    ResetMessageText();
    m.mLayer = kLayer;
    m.mSize = static_cast<int8_t>(data[0]);  // negative and zero sizes too
    m.mCellHeight = static_cast<int8_t>(data[1]);
    m.mRotation = data[2] & 7;
    m.mGradient = data[3] % 10;
    m.mSmoothing = data[4] & 1;
    m.mOverwrite = (data[4] >> 1) & 1;
    m.mColor = 0xFFFFFF;
    m.mColor2 = (data[4] & 4) != 0 ? -1 : 0x123456;
    m.mPenX = (data[7] & 0x0F) * 4;
    m.mPenY = (data[7] >> 4) * 4;
    std::string_view rest(reinterpret_cast<const char*>(data) + 8, size - 8);
    std::string_view text = rest.substr(0, rest.size() / 2), codes = rest.substr(rest.size() / 2);
    AppendCharacters(text);
    if (!codes.empty() && codes[0] != '\0') SetMessageBuffer(123, codes);
    // Passes as the message step makes them, each click wait passed, until the end or the
    // first report (an unknown code stops the run).
    for (int pass = 0; pass < 64 && m.mDrawPosition < m.mEntryCount && ReportedErrors().empty(); ++pass) {
        g_ShowAtOnce = true;
        DrawMessageText();
        if (m.mClickWait != 0) {
            m.mClickWait = 0;
            ++m.mDrawPosition;
        }
    }
    return 0;
}
