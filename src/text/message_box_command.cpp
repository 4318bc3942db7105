/*
 * Runs the script command that asks the user something. After fetching its arguments it shows the
 * cursor, then opens either the input dialog or a message box, and stores an answer number in the
 * script's variable if one was given.
 */
#include "text/message_box_command.h"

#include "platform/ui/input_dialogs.h"
#include "platform/ui/message_box.h"
#include "script/argument_fetch.h"
#include "script/state.h"
#include "script/variable_results.h"

namespace {

constexpr uint32_t kSlotMessageBox = 10;

// Tested from the largest button set down, so when several arguments are given 15 wins over 14,
// and 14 over 13.
uint32_t ButtonsOfArguments() {
    if (ArgGiven(15) != 0) return ui::kMbYesNoCancel;
    if (ArgGiven(14) != 0) return ui::kMbYesNo;
    if (ArgGiven(13) != 0) return ui::kMbOkCancel;
    return ui::kMbOk;
}

uint32_t IconOfArgument() {
    switch (ArgInt(19)) {
        case 1: return ui::kMbIconInformation;
        case 2: return ui::kMbIconQuestion;
        case 3: return ui::kMbIconWarning;
        case 4: return ui::kMbIconError;
        default: return 0;
    }
}

uint32_t DefaultOfArgument() {
    switch (ArgInt(18)) {
        case 2: return ui::kMbDefButton2;
        case 3: return ui::kMbDefButton3;
        default: return 0;
    }
}

// The script's answer numbers: the position of the button in its box.
int64_t AnswerOf(int pressed, uint32_t buttons) {
    // Cancel is the third button beside Yes and No but the second beside OK, hence the look at the
    // button set. OK and Yes both answer 1.
    switch (pressed) {
        case ui::kIdNo: return 2;
        case ui::kIdCancel: return buttons == ui::kMbYesNoCancel ? 3 : 2;
        default: return 1;
    }
}

int8_t WriteAnswer(int64_t answer) {
    return ArgGiven(11) != 0 ? WriteNumberResult(ArgTarget(11), answer) : 0;
}

int8_t RunInputDialog() {
    int64_t limit = ArgGiven(17) != 0 ? ArgInt(17) : 0;
    std::optional<std::string> text = ui::InputDialog(ArgString(0), ArgString(1), ArgString(9), limit);
    // Leaves before either result is written, so both variables keep their old values when the
    // dialog gives no text.
    if (!text) return -1;
    if (WriteAnswer(1) != 0) return -1;
    return ArgGiven(10) != 0 ? WriteTextResult(ArgTarget(10), *text) : 0;
}

}  // namespace

int8_t MessageBoxCommand() {
    if (FetchArguments(kSlotMessageBox) != 0) return -1;
    // With argument 20 given the command succeeds without showing a box or touching the result
    // variables.
    if (ArgGiven(20) != 0) return 0;
    g_EngineHooks.mShowCursor(true);  // through the input state, which keeps the cursor's state
    if (ArgGiven(16) != 0) return RunInputDialog();
    uint32_t buttons = ButtonsOfArguments();
    int pressed = ui::MessageBox(ArgString(0), ArgString(1), buttons | IconOfArgument() | DefaultOfArgument());
    return WriteAnswer(AnswerOf(pressed, buttons));
}
