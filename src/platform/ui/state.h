#pragma once
// The ui layer's process-wide state: the backend chosen by SetHeadless and the queue of
// answers for headless dialogs (message boxes, the error dialog, later the input dialog).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/button_box.h"

namespace ui {

extern const UiBackend* g_UiBackend;  // none: the desktop's
// Answers wait in order; g_NextAnswer is the first one not yet taken.
extern std::vector<std::string> g_Answers;
extern size_t g_NextAnswer;

void ResetUiState();

}  // namespace ui
