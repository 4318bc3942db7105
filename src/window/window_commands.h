#pragma once
// The window commands of the script machine: WINDOW_SET (103), WINDOW_HIDE (104), WINDOW_GET
// (105), OPTION_FLAGS (15) and ENGINE_SERVICE (114). ARGS_ONLY_16 is the script machine's own.

#include <cstdint>

#include "window/state.h"

struct ObjectNode;
struct WindowRecord;

int8_t WindowSetCommand();
int8_t WindowHideCommand();
int8_t WindowGetCommand();
int8_t OptionFlagsCommand();
int8_t EngineServiceCommand();

// Shared by the window command handlers.
// The record named by argument 0 (the fetch has checked it is 0..3).
WindowRecord& CommandWindow();
// The layer named by a string argument, resolved below "W0"; reports 101250 with the command
// and the name and answers null when it does not exist.
ObjectNode* FindNamedLayer(uint32_t slot, uint32_t id);
// Reports 101310 or 101330: the command, the argument and its value.
int8_t RefuseArgument(int32_t error, uint32_t slot, uint32_t id);

// The comment dialog that ENGINE_SERVICE 10201 opens, installed by the dialog subsystem.
void SetCommentDialog(CommentDialog dialog);
