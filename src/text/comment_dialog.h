#pragma once
// The comment dialog of ENGINE_SERVICE 10201 as the window commands call it.

#include <cstdint>
#include <string>
#include <string_view>

// Shows IDD_KSC with `initialSjis`: 1 after OK (`confirmed` receives the field's text), 0
// after Cancel, -1 when the dialog cannot be shown.
int32_t RunCommentDialog(std::string_view initialSjis, std::string& confirmed);
