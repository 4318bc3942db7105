/*
 * Connects script command numbers to the functions that carry them out. The position of a row in
 * kCommandSlots is the command number, and BindCommandSlots copies each row's handler and planner
 * into the dispatcher by that position. The names and the trailing numbers play no part in the
 * binding, so a row inserted or removed in the middle silently moves every later command to
 * another number. Rows without a handler hold their places for this reason. The table is
 * constant-initialised, so it is complete before any start-up code of the program runs.
 */
#include "shell/command_slots.h"

#include "commands/array_command.h"
#include "commands/array_plan.h"
#include "commands/block_commands.h"
#include "commands/block_plans.h"
#include "commands/call_commands.h"
#include "commands/call_plans.h"
#include "commands/clipboard_commands.h"
#include "commands/declaration_commands.h"
#include "commands/let_command.h"
#include "commands/let_plan.h"
#include "commands/loop_commands.h"
#include "commands/loop_plans.h"
#include "commands/math_command.h"
#include "commands/param_calc_command.h"
#include "commands/registry_command.h"
#include "commands/save_commands.h"
#include "commands/settings_commands.h"
#include "commands/thread_commands.h"
#include "commands/var_info_command.h"
#include "files/csv_read_command.h"
#include "files/file_operation_command.h"
#include "files/file_query_command.h"
#include "graphics/draw/layer_draw_command.h"
#include "graphics/image_sets/image_set_commands.h"
#include "graphics/layers/layer_commands.h"
#include "graphics/models/model_commands.h"
#include "menus/menu_commands.h"
#include "movie/embedded_player_commands.h"
#include "movie/movie_commands.h"
#include "sound/sound_commands.h"
#include "sound/sound_commands_query.h"
#include "text/message_box_command.h"
#include "text/message_commands.h"
#include "text/text_style_commands.h"
#include "window/window_commands.h"

// clang-format off
constinit const std::array<CommandSlot, kbn::kCommandSlotCount> kCommandSlots = {{
    {"ARGS_ONLY_0",           &ArgumentsOnlyCommand<0>},              // 0
    {"LAYER_SET",             &LayerSetCommand},                      // 1
    {"LAYER_DRAW",            &LayerDrawCommand},                     // 2
    {"LAYER_DELETE",          &LayerDeleteCommand},                   // 3
    {"LAYER_GET",             &LayerGetCommand},                      // 4
    {"CLIPBOARD_SET",         &ClipboardSetCommand},                  // 5
    {"CLIPBOARD_GET",         &ClipboardGetCommand},                  // 6
    {"ARGS_ONLY_7",           &ArgumentsOnlyCommand<7>},              // 7
    {"CSV_READ",              &CsvReadCommand},                       // 8
    {"NOP_9",                 &NoOperationCommand},                   // 9
    {"MESSAGE_BOX",           &MessageBoxCommand},                    // 10
    {"ELSE",                  &ElseCommand, &PlanElse},               // 11
    {"MODEL_SET",             &ModelSetCommand},                      // 12
    {"MODEL_GET",             &ModelGetCommand},                      // 13
    {"END_PROGRAM",           &EndProgramCommand},                    // 14
    {"OPTION_FLAGS",          &OptionFlagsCommand},                   // 15
    {"ARGS_ONLY_16",          &ArgumentsOnlyCommand<16>},             // 16
    {"UNUSED_17",             nullptr},                               // 17
    {"UNUSED_18",             nullptr},                               // 18
    {"UNUSED_19",             nullptr},                               // 19
    {"UNUSED_20",             nullptr},                               // 20
    {"FILE_OPERATION",        &FileOperationCommand},                 // 21
    {"FILE_QUERY",            &FileQueryCommand},                     // 22
    {"EMBEDDED_PLAYER_OPEN",  &EmbeddedPlayerOpenCommand},            // 23
    {"EMBEDDED_PLAYER_CLOSE", &EmbeddedPlayerCloseCommand},           // 24
    {"EMBEDDED_PLAYER_GET",   &EmbeddedPlayerGetCommand},             // 25
    {"REAL_DIM",              &RealDimCommand},                       // 26
    {"TEXT_SET",              &TextSetCommand},                       // 27
    {"TEXT_GET",              &TextGetCommand},                       // 28
    {"FRAME_RATE",            &FrameRateCommand},                     // 29
    {"UNUSED_30",             nullptr},                               // 30
    {"UNUSED_31",             nullptr},                               // 31
    {"UNUSED_32",             nullptr},                               // 32
    {"UNUSED_33",             nullptr},                               // 33
    {"UNUSED_34",             nullptr},                               // 34
    {"UNUSED_35",             nullptr},                               // 35
    {"UNUSED_36",             nullptr},                               // 36
    {"UNUSED_37",             nullptr},                               // 37
    {"UNUSED_38",             nullptr},                               // 38
    {"UNUSED_39",             nullptr},                               // 39
    {"UNUSED_40",             nullptr},                               // 40
    {"UNUSED_41",             nullptr},                               // 41
    {"UNUSED_42",             nullptr},                               // 42
    {"GOTO",                  &GotoCommand},                          // 43
    {"GOSUB",                 &GosubCommand, &PlanGosub},             // 44
    {"IF",                    &IfCommand, &PlanIf},                   // 45
    {"BRANCH_END",            &BranchEndCommand, &PlanBranchEnd},     // 46
    {"IF_BREAK",              &IfBreakCommand},                       // 47
    {"IF_RETEST",             &IfRetestCommand},                      // 48
    {"IF_END",                &IfEndCommand, &PlanIfEnd},             // 49
    {"INPUT_SET",             &InputSetCommand},                      // 50
    {"INT_DIM",               &IntDimCommand},                        // 51
    {"NOP_52",                &NoOperationCommand},                   // 52
    {"LABEL_EXISTS",          &LabelExistsCommand},                   // 53
    {"LET",                   &LetCommand, &PlanLet},                 // 54
    {"SAVE_LOAD",             &SaveLoadCommand},                      // 55
    {"LOOP",                  &LoopCommand, &PlanLoop},               // 56
    {"LOOP_BREAK",            &LoopBreakCommand},                     // 57
    {"LOOP_CONTINUE",         &LoopContinueCommand},                  // 58
    {"LOOP_END",              &LoopEndCommand, &PlanLoopEnd},         // 59
    {"UNUSED_60",             nullptr},                               // 60
    {"MATH",                  &MathCommand},                          // 61
    {"PARAM_CALC",            &ParamCalcCommand},                     // 62
    {"MENU_DEFINE",           &MenuDefineCommand},                    // 63
    {"MENU_POPUP",            &MenuPopupCommand},                     // 64
    {"MENU_DELETE",           &MenuDeleteCommand},                    // 65
    {"MENU_GET",              &MenuGetCommand},                       // 66
    {"ARGS_ONLY_67",          &ArgumentsOnlyCommand<67>},             // 67
    {"ARGS_ONLY_68",          &ArgumentsOnlyCommand<68>},             // 68
    {"ARGS_ONLY_69",          &ArgumentsOnlyCommand<69>},             // 69
    {"CURSOR",                &CursorCommand},                        // 70
    {"MOVIE",                 &MovieCommand},                         // 71
    {"MOVIE_STOP",            &MovieStopCommand},                     // 72
    {"MOVIE_GET",             &MovieGetCommand},                      // 73
    {"ARGS_ONLY_74",          &ArgumentsOnlyCommand<74>},             // 74
    {"NOP_75",                &NoOperationCommand},                   // 75
    {"REGISTRY_READ",         &RegistryReadCommand},                  // 76
    {"RETURN",                &ReturnCommand, &PlanReturn},           // 77
    {"NOP_78",                &NoOperationCommand},                   // 78
    {"MESSAGE_END",           &MessageEndCommand},                    // 79
    {"NOP_80",                &NoOperationCommand},                   // 80
    {"NOP_81",                &NoOperationCommand},                   // 81
    {"NOP_82",                &NoOperationCommand},                   // 82
    {"UNUSED_83",             nullptr},                               // 83
    {"SAVE_WRITE",            &SaveWriteCommand},                     // 84
    {"DATA_BUFFER_FREE_ALL",  &DataBufferFreeAllCommand},             // 85
    {"ARGS_ONLY_86",          &ArgumentsOnlyCommand<86>},             // 86
    {"SOUND",                 &SoundCommand},                         // 87
    {"SOUND_DELETE",          &SoundDeleteCommand},                   // 88
    {"SOUND_GET",             &SoundGetCommand},                      // 89
    {"STR_DIM",               &StrDimCommand},                        // 90
    {"SYSTEM_SET",            &SystemSetCommand},                     // 91
    {"SCRIPT_INFO",           &ScriptInfoCommand},                    // 92
    {"THREAD_START",          &ThreadStartCommand},                   // 93
    {"THREAD_END",            &ThreadEndCommand},                     // 94
    {"THREAD_GET",            &ThreadGetCommand},                     // 95
    {"MESSAGE_SET",           &MessageSetCommand},                    // 96
    {"MESSAGE_GET",           &MessageGetCommand},                    // 97
    {"TRAY_ICON",             &TrayIconCommand},                      // 98
    {"ARGS_ONLY_99",          &ArgumentsOnlyCommand<99>},             // 99
    {"ARRAY",                 &ArrayCommand, &PlanArray},             // 100
    {"VAR_INFO",              &VarInfoCommand},                       // 101
    {"WAIT",                  &WaitCommand},                          // 102
    {"WINDOW_SET",            &WindowSetCommand},                     // 103
    {"WINDOW_HIDE",           &WindowHideCommand},                    // 104
    {"WINDOW_GET",            &WindowGetCommand},                     // 105
    {"MESSAGE_TEXT",          &MessageTextCommand},                   // 106
    {"IMAGESET_LOAD",         &ImageSetLoadCommand},                  // 107
    {"IMAGESET_FREE",         &ImageSetFreeCommand},                  // 108
    {"IMAGESET_GET",          &ImageSetGetCommand},                   // 109
    {"MESSAGE_VALUE",         &MessageValueCommand},                  // 110
    {"UNUSED_111",            nullptr},                               // 111
    {"UNUSED_112",            nullptr},                               // 112
    {"UNUSED_113",            nullptr},                               // 113
    {"ENGINE_SERVICE",        &EngineServiceCommand},                 // 114
    {"UNUSED_115",            nullptr},                               // 115
    {"UNUSED_116",            nullptr},                               // 116
    {"UNUSED_117",            nullptr},                               // 117
    {"UNUSED_118",            nullptr},                               // 118
}};
// clang-format on

void BindCommandSlots() {
    // Walks the table in order and uses the index itself as the command number: index 54 binds
    // LetCommand and PlanLet, index 55 binds SaveLoadCommand. The bound is the array's size, not
    // the number of rows written out, so the table type decides how many slots are set. Too many
    // rows would not compile, but too few would, and the slots left at the end would then be bound
    // with empty entries. A new command therefore takes over an unused row instead of being added
    // between two others.
    for (uint32_t slot = 0; slot < kCommandSlots.size(); ++slot) {
        // Null handlers are passed on as well, for example for slots 17 to 20 and 30 to 42, so
        // each slot of the table is set explicitly. Several slots may share one function: 9, 52
        // and 75 all bind NoOperationCommand. The ArgumentsOnlyCommand rows instead get one
        // instance per slot, whose template argument repeats the row's position; moving such a row
        // means changing that argument too, because the compiler does not compare the two.
        SetCommandHandler(slot, kCommandSlots[slot].mHandler);
        // Set for every slot, not just for those with a planner, so handler and planner of a slot
        // always come from the same row. Few rows name one: the branch commands ELSE, IF,
        // BRANCH_END and IF_END, the loop pair LOOP and LOOP_END, the call pair GOSUB and RETURN,
        // and LET and ARRAY. LOOP_BREAK, LOOP_CONTINUE, IF_BREAK, IF_RETEST and GOTO have a
        // handler alone, so a command that steers the flow does not by itself imply a planner.
        SetCommandPlanner(slot, kCommandSlots[slot].mPlanner);
    }
}
