/*
 * Turns picture files into image set frames. All frame pictures are read first, to find out
 * whether any has transparency; a second pass compresses the colours and, where wanted, a grey
 * alpha stream taken from a matching alpha picture or the picture's own alpha channel. The
 * finished frames and the alpha flag are handed over only when the whole set succeeded.
 */
#include "frame_encoding.h"

#include "files/jpeg_writer.h"
#include "picture_file.h"

namespace kimageset {
namespace {

// One byte per pixel: the alpha channel, or the brightness of the colour.
enum class GreyFrom { Alpha, Brightness };

std::vector<uint8_t> GreyOf(const pictures::Picture& picture, GreyFrom from) {
    std::vector<uint8_t> grey(picture.mBgra.size() / 4);
    for (size_t i = 0; i < grey.size(); ++i) {
        const uint8_t* p = &picture.mBgra[4 * i];
        // Pixels are B, G, R, A, so p[2] is red. The weights add up to 1000 and the 500 rounds to
        // nearest: pure red gives (255 * 299 + 500) / 1000 = 76, and white stays 255.
        grey[i] = from == GreyFrom::Alpha ? p[3] : static_cast<uint8_t>((p[2] * 299 + p[1] * 587 + p[0] * 114 + 500) / 1000);
    }
    return grey;
}

bool EncodeAlpha(const pictures::Picture& source, GreyFrom from, int quality, const std::string& path, SetFrame& frame,
                 std::string& error) {
    const std::vector<uint8_t> grey = GreyOf(source, from);
    if (EncodeGreyJpeg(grey.data(), source.mWidth, source.mHeight, quality, frame.mAlpha)) return true;
    error = path + ": the alpha data cannot be compressed";
    return false;
}

}  // namespace

bool EncodeFrames(const std::vector<std::string>& paths, const std::vector<std::string>& alphaPaths,
                  const EncodeOptions& options, std::vector<SetFrame>& frames, SetHeader& header, std::string& error) {
    std::vector<pictures::Picture> read(paths.size());
    bool transparency = false;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!pictures::ReadPicture(paths[i], read[i], error)) return false;
        transparency = transparency || read[i].HasTransparency();
    }
    // Given alpha pictures take precedence over the pictures' own channels, and mOpaque turns only
    // the latter off.
    const bool ownAlpha = alphaPaths.empty() && transparency && !options.mOpaque;
    std::vector<SetFrame> made(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        const pictures::Picture& picture = read[i];
        if (!EncodeJpeg(picture.mBgra.data(), picture.mWidth, picture.mHeight, options.mColourQuality, made[i].mColour)) {
            error = paths[i] + ": the picture cannot be compressed";
            return false;
        }
        // Indexing by i needs one alpha picture per frame, a count that the caller has to ensure.
        if (!alphaPaths.empty()) {
            pictures::Picture alpha;
            if (!pictures::ReadPicture(alphaPaths[i], alpha, error)) return false;
            if (alpha.mWidth != picture.mWidth || alpha.mHeight != picture.mHeight) {
                error = alphaPaths[i] + ": the alpha picture is " + std::to_string(alpha.mWidth) + " x " +
                        std::to_string(alpha.mHeight) + ", its frame " + paths[i] + " " + std::to_string(picture.mWidth) +
                        " x " + std::to_string(picture.mHeight);
                return false;
            }
            if (!EncodeAlpha(alpha, GreyFrom::Brightness, options.mAlphaQuality, alphaPaths[i], made[i], error)) return false;
        } else if (ownAlpha && picture.HasTransparency() &&
                   !EncodeAlpha(picture, GreyFrom::Alpha, options.mAlphaQuality, paths[i], made[i], error)) {
            return false;
        }
    }
    // A frame without alpha data keeps an empty mAlpha, so the flag follows from what was really
    // encoded; the caller's earlier value is overwritten.
    header.mAlphaFlag = 0;
    for (const SetFrame& frame : made)
        if (!frame.mAlpha.empty()) header.mAlphaFlag = 1;
    frames = std::move(made);
    return true;
}

}  // namespace kimageset
