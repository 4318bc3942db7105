/*
 * Connects command slots 1 to 4 to the layer commands, then has the image set commands bind
 * theirs.
 */
#include "graphics/layers/layer_commands.h"

#include "graphics/draw/layer_draw_command.h"
#include "graphics/image_sets/image_set_commands.h"
#include "script/command_handlers.h"

void BindLayerCommands() {
    SetCommandHandler(1, &LayerSetCommand);
    SetCommandHandler(2, &LayerDrawCommand);
    SetCommandHandler(3, &LayerDeleteCommand);
    SetCommandHandler(4, &LayerGetCommand);
    BindImageSetCommands();
}
