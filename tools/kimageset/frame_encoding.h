#pragma once
// Pictures into the frames of an image set: each frame picture becomes its colour JPEG; its
// alpha data come from the alpha picture given for it (its brightness), else from its own
// alpha channel when the set keeps the pictures' transparency.

#include <string>
#include <vector>

#include "image_set_writer.h"

namespace kimageset {

struct EncodeOptions {
    int mColourQuality = 90;
    // Alpha data are written at the highest quality, so the edges of transparent parts stay
    // where the pictures have them.
    int mAlphaQuality = 100;
    bool mOpaque = false;  // leave out every alpha channel
};

// `alphaPictures` is empty or holds one picture per frame. False with a message naming the
// file in `error`. `header.mAlphaFlag` is set to 1 when any frame has alpha data.
bool EncodeFrames(const std::vector<std::string>& pictures, const std::vector<std::string>& alphaPictures,
                  const EncodeOptions& options, std::vector<SetFrame>& frames, SetHeader& header, std::string& error);

}  // namespace kimageset
