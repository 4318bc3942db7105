// The engine's PSD refusal on arbitrary bytes, through the same entry as every loaded picture:
// any file of type 7 is refused with error 100220 and leaves no picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/error_report.h"
#include "graphics/image_decode.h"
#include "platform/ui/message_box.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ui::SetHeadless(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetErrorReportState();
    ImageData image;
    const int result = DecodeImageBytes(image, 7, std::span<const uint8_t>(data, size), "fuzz.psd");
    if (result == 0 || image.mPixels || ReportedErrors().empty() || ReportedErrors().back().mNumber != 100220)
        std::abort();
    return 0;
}
