#include "graphics/layers/layer_commands.h"

#include "script/command_handlers.h"

void BindLayerCommands() {
    SetCommandHandler(1, &LayerSetCommand);
    SetCommandHandler(3, &LayerDeleteCommand);
}
