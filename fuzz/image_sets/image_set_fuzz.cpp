// The image set reader on arbitrary bytes, then every frame it accepts decoded, so that the
// checked positions and sizes are also the ones the frame decoder reads.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/error_report.h"
#include "graphics/image_sets/image_set.h"
#include "graphics/image_sets/image_set_frame.h"
#include "platform/ui/message_box.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ui::SetHeadless(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetErrorReportState();
    ImageSet set;
    if (!ReadImageSet(std::vector<uint8_t>(data, data + size), set)) return 0;
    // A few frames are enough to reach every path; a set of many frames would only repeat them.
    for (size_t frame = 0; frame < set.mFrames.size() && frame < 4; ++frame) {
        ImageData image;
        DecodeImageSetFrame(image, set, frame, "fuzz");
        volatile uint8_t sink = 0;
        if (image.mPixels)
            for (size_t i = 0; i < image.ImageBytes(); i += 64) sink = sink + image.mPixels.Bytes()[i];
    }
    return 0;
}
