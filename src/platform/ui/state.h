#pragma once
// The ui layer's process-wide state: the backend chosen by SetHeadless, the queue of answers
// for headless dialogs (message boxes, the error dialog, the input and comment dialogs), the
// painter the dialogs draw their texts with, the window they are modal for and the language of
// the engine's own texts.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/button_box.h"
#include "platform/ui/dialog_text.h"
#include "platform/ui/language.h"
#include "platform/ui/menu.h"

namespace ui {

extern const UiBackend* g_UiBackend;  // none: the desktop's
// Answers wait in order; g_NextAnswer is the first one not yet taken.
extern std::vector<std::string> g_Answers;
extern size_t g_NextAnswer;
extern DialogTextPainter g_DialogTextPainter;
// The window the dialogs are modal for (the game's main window), -1 while there is none.
extern int g_DialogOwner;
// The language of the engine's own texts.
extern Language g_Language;

// The menu of a window (a bar or the full-screen strip), with the bar item highlighted under
// the pointer or by an open menu.
struct WindowMenu {
    bool mPresent = false;
    Menu mMenu;
    MenuPlace mPlace = MenuPlace::Bar;
    int32_t mWidth = 0;      // the strip's width
    bool mShown = false;     // the strip is showing
    int32_t mSelected = -1;  // the highlighted bar item
    bool mOpen = false;      // its menu is open
};
// By window id.
extern std::vector<WindowMenu> g_WindowMenus;

void ResetUiState();

}  // namespace ui
