/*
 * Defines the ui layer's shared globals with their starting values, and a function that puts every
 * one of them back; an initialiser and its line in the reset must agree.
 */
#include "platform/ui/state.h"

namespace ui {

const UiBackend* g_UiBackend = nullptr;
std::vector<std::string> g_Answers;
size_t g_NextAnswer = 0;
DialogTextPainter g_DialogTextPainter = NoDialogTextPainter();
std::vector<WindowMenu> g_WindowMenus;
int g_DialogOwner = -1;
Language g_Language = Language::Japanese;

void ResetUiState() {
    g_UiBackend = nullptr;
    g_Answers.clear();
    g_NextAnswer = 0;
    g_DialogTextPainter = NoDialogTextPainter();
    g_WindowMenus.clear();
    g_DialogOwner = -1;
    g_Language = Language::Japanese;
}

}  // namespace ui
