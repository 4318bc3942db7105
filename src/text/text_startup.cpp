#include "text/text_startup.h"

#include "platform/font/font_catalog.h"
#include "text/coverage_tables.h"
#include "text/font_list.h"
#include "text/state.h"

void SetUpFonts() {
    BuildCoverageTables();
    BuildFontList();
}

void ReleaseFonts() {
    g_FontList.clear();
    for (FontSlot& slot : g_FontSlots) slot = FontSlot{};
    font::ReleaseFontLibraries();
}
