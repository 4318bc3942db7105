// The stand-in model library's reader on damaged model files: whatever it accepts must also
// place every part and play every motion without reading outside the model.

#include <cstddef>
#include <cstdint>

#include "model_format.h"
#include "model_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<ksemote::Model> model = ksemote::ReadModel({data, size});
    if (!model) return 0;
    ksemote::Player player(std::move(*model));
    for (const auto& motion : player.mModel.mMotions) {
        player.StartMotion(motion.mName);
        player.PrepareTimeline(motion.mName);
        player.BlendTimeline(motion.mName, 0.5f, 3.0f);
    }
    player.Advance(7.5f);
    const std::vector<float> values = player.EffectiveValues();
    for (size_t i = 0; i < player.mModel.mParts.size(); ++i) player.Place(i, values, 640, 480, 0, 0, 0);
    return 0;
}
