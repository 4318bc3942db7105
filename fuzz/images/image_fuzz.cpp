// One image decoder of the codec on arbitrary bytes, without the engine; KV_FUZZ_FILE_TYPE
// selects it (1 bmp, 2 png, 3 jpg, 4 gif, 8 kcg). The KCG target inflates on two threads, so
// that both streams inflate at once.
#include <cstddef>
#include <cstdint>
#include <span>
#include <thread>

#include "graphics/codec/decoded_image.h"
#include "graphics/codec/image_decoders.h"

namespace {

bool RunOnTwoThreads(void (*work)(void* params, int32_t part), void* params) {
    std::thread second(work, params, 1);
    work(params, 0);
    second.join();
    return true;
}

DecodeResult Decode(ImageData& image, std::span<const uint8_t> file) {
    switch (KV_FUZZ_FILE_TYPE) {
        case 1: return DecodeBmp(image, file);
        case 2: return DecodePng(image, file);
        case 3: return DecodeJpeg(image, file);
        case 4: return DecodeGif(image, file);
        default: return DecodeKcg(image, file, RunOnTwoThreads);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImageData image;
    // As the engine loads: the transparent pixels of a decoded picture are normalised.
    if (Decode(image, std::span<const uint8_t>(data, size)).mOk) NormaliseTransparentPixels(image);
    // Every reported pixel must be readable: touch the whole image.
    volatile uint8_t sink = 0;
    if (image.mPixels)
        for (size_t i = 0; i < image.ImageBytes(); i += 64) sink = sink + image.mPixels.Bytes()[i];
    return 0;
}
