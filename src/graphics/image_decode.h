#pragma once
// Turning an image file a script names into pixels: the codec's decoders (graphics/codec/) do
// the decoding, and what they note is reported here. Telling the frame pacing that a load took
// time (ResetFrameClock) is the loader's.

#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/codec/image_data.h"

// Looks the name up among the image files of the resource sources (a name without extension is
// probed in the configured order); a name found nowhere gives MakeEmptyImage and success.
// Otherwise decodes the file by the kind of its extension. 0, or -1 after a report.
// A character model file (".psb") goes to `model` when one is given, with its bytes and the
// name it was found under; without one the image is the model's 2 x 2 placeholder.
struct ModelFileSink {
    int (*mLoad)(void* context, ImageData& image, std::span<const uint8_t> file, std::string_view name) = nullptr;
    void* mContext = nullptr;
};
int DecodeImageFile(ImageData& image, std::string_view name, ModelFileSink model = {});

// Decodes a file of the given type code (1 bmp, 2 png, 3 jpg, 4 gif, 7 psd, 8 kcg, 9 psb):
// the alpha flag is cleared, the kind's decoder runs (KCG on two workers where the pool has
// them), its notes are reported naming the file and transparent pixels are normalised. PSD
// files are refused with error 100220; a character model (psb) becomes a transparent 2 x 2
// placeholder with the alpha flag set (what a model is without the model library). Any other
// code is error 100030 with the command name of slot 1 and the file name.
int DecodeImageBytes(ImageData& image, uint8_t fileType, std::span<const uint8_t> file, std::string_view name);
