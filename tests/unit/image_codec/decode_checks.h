#pragma once
// How the codec tests decode: as the engine does (the alpha flag cleared, the decoder, then the
// transparent pixels normalised when it succeeded), and what a result noted.

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/codec/decoded_image.h"
#include "graphics/codec/image_decoders.h"

using Decoder = DecodeResult (*)(ImageData& image, std::span<const uint8_t> file);

inline DecodeResult DecodeAsTheEngine(Decoder decoder, ImageData& image, std::span<const uint8_t> file) {
    image.mHasAlpha = 0;
    DecodeResult result = decoder(image, file);
    if (result.mOk) NormaliseTransparentPixels(image);
    return result;
}

// The numbers of the reports a result notes, in order.
inline std::vector<int32_t> ReportNumbers(const DecodeResult& result) {
    std::vector<int32_t> numbers;
    for (const DecodeNote& note : result.mNotes)
        if (note.mKind == DecodeNoteKind::kReport) numbers.push_back(note.mNumber);
    return numbers;
}

// The number of a failed result's only note when that is a report, else 0.
inline int32_t OnlyReport(const DecodeResult& result) {
    return !result.mOk && result.mNotes.size() == 1 && result.mNotes[0].mKind == DecodeNoteKind::kReport
               ? result.mNotes[0].mNumber
               : 0;
}
