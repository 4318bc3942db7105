// One image decoder on arbitrary bytes; KV_FUZZ_FILE_TYPE selects it (1 bmp, 2 png, 3 jpg,
// 4 gif, 8 kcg). The KCG target runs with two workers, so that both streams inflate at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/error_report.h"
#include "core/worker_pool.h"
#include "graphics/image_decode.h"
#include "graphics/kcg_decoder.h"
#include "platform/ui/message_box.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ui::SetHeadless(true);
    if (KV_FUZZ_FILE_TYPE == 8) {
        RegisterImageWorkerJobs();
        StartWorkerPool(2);
        std::atexit(StopWorkerPool);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetErrorReportState();
    ImageData image;
    DecodeImageBytes(image, KV_FUZZ_FILE_TYPE, std::span<const uint8_t>(data, size), "fuzz");
    // Every reported pixel must be readable: touch the whole image.
    volatile uint8_t sink = 0;
    if (image.mPixels)
        for (size_t i = 0; i < image.ImageBytes(); i += 64) sink = sink + image.mPixels.Bytes()[i];
    return 0;
}
