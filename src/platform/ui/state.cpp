#include "platform/ui/state.h"

namespace ui {

const UiBackend* g_UiBackend = nullptr;
std::vector<std::string> g_Answers;
size_t g_NextAnswer = 0;

void ResetUiState() {
    g_UiBackend = nullptr;
    g_Answers.clear();
    g_NextAnswer = 0;
}

}  // namespace ui
