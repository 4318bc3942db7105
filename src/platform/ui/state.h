#pragma once
// The ui layer's process-wide state: the backend chosen by SetHeadless, the queue of answers
// for headless dialogs (message boxes, the error dialog, the input and comment dialogs) and the
// painter the dialogs draw their texts with.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/button_box.h"
#include "platform/ui/dialog_text.h"

namespace ui {

extern const UiBackend* g_UiBackend;  // none: the desktop's
// Answers wait in order; g_NextAnswer is the first one not yet taken.
extern std::vector<std::string> g_Answers;
extern size_t g_NextAnswer;
extern DialogTextPainter g_DialogTextPainter;

void ResetUiState();

}  // namespace ui
