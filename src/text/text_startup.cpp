/*
 * Builds the font tables and list once, installs the dialog painter and undoes this at shutdown.
 * ReleaseFonts clears g_FontsSetUp, so a later SetUpFonts builds everything again.
 */
#include "text/text_startup.h"

#include "platform/font/font_catalog.h"
#include "platform/ui/dialog_text.h"
#include "text/coverage_tables.h"
#include "text/dialog_text_painter.h"
#include "text/font_list.h"
#include "text/state.h"

void SetUpFonts() {
    if (g_FontsSetUp) return;
    g_FontsSetUp = true;
    BuildCoverageTables();
    BuildFontList();
    InstallDialogTextPainter();
}

void ReleaseFonts() {
    g_FontsSetUp = false;
    g_FontList.clear();
    for (FontSlot& slot : g_FontSlots) slot = FontSlot{};
    g_DialogFontSlot = FontSlot{};
    g_GlyphCache.clear();
    g_GlyphCacheSize = 0;
    // Removed before the font libraries are released.
    ui::SetDialogTextPainter(ui::NoDialogTextPainter());
    font::ReleaseFontLibraries();
}
