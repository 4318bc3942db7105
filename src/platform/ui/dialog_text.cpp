/*
 * Keeps the text painter that dialogs draw with, and supplies a default one that draws nothing yet
 * reports the same advance it measures.
 */
#include "platform/ui/dialog_text.h"

#include "common/utf8.h"
#include "platform/ui/state.h"

namespace ui {

namespace dialog_text_defaults {
int32_t DrawNothing(const DialogCanvas&, int32_t, int32_t, std::string_view utf8, std::string_view face, int32_t pixels,
                    uint32_t) {
    return HalfCells(utf8, face, pixels);
}
// Halves before multiplying: three characters at 13 pixels take 3 * 6 = 18.
int32_t HalfCells(std::string_view utf8, std::string_view, int32_t pixels) {
    return static_cast<int32_t>(DecodeUtf8(utf8).size()) * (pixels / 2);
}
}  // namespace dialog_text_defaults

void SetDialogTextPainter(const DialogTextPainter& painter) { g_DialogTextPainter = painter; }

const DialogTextPainter& DialogText() { return g_DialogTextPainter; }

}  // namespace ui
