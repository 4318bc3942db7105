#include "shell/subsystem_links.h"

#include "commands/state.h"
#include "graphics/layers/layer_save.h"
#include "graphics/layers/layer_services.h"
#include "graphics/models/model_bridge.h"
#include "script/engine_hooks.h"
#include "graphics/text_links.h"
#include "text/comment_dialog.h"
#include "text/font_list.h"
#include "text/layer_text.h"
#include "text/text_layer_access.h"
#include "window/window_commands.h"

namespace {

bool GlyphTargetOf(ObjectNode* layer, GlyphTarget& target) {
    return LayerDrawingPixels(layer, target.mPixels, target.mWidth, target.mHeight);
}

}  // namespace

void LinkSubsystems() {
    // The message text draws its glyphs into layers; LAYER_DRAW draws texts with the text's
    // glyphs, and a released layer stops being the message layer.
    SetTextLayerAccess({&GlyphTargetOf, &LayerPixelsDrawn, &text_layer_defaults::NoMessageMark});
    SetLayerTextLinks({&SelectFontSlot, &DrawTextIntoLayer, &ForgetMessageLayer});
    // Save files hold layers as well as variables.
    SetLayerSaveKind(LayerSaveKind());
    // ENGINE_SERVICE opens the text's comment dialog.
    SetCommentDialog(&RunCommentDialog);
    // SCRIPT_INFO asks whether the model library is bound.
    EngineHooks hooks;
    hooks.mModelBridgeActive = &ModelBridgePresent;
    SetEngineHooks(hooks);
}
