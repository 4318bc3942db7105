/*
 * Cuts the text at commas and offers each word to a matcher that sets at most one field, so a
 * repeated number keeps its last value. Parsing starts from default options, and the environment
 * reader replaces the global ones as a whole.
 */
#include "platform/gpu/gpu_options.h"

#include <charconv>
#include <cstdlib>

#include "platform/gpu/state.h"

namespace gpu {

namespace {

template <typename T>
bool NumberAfter(std::string_view word, std::string_view prefix, T& value) {
    if (word.substr(0, prefix.size()) != prefix) return false;
    std::string_view digits = word.substr(prefix.size());
    T parsed{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // The number must fill the rest of the word: "glsl=330" stores 330, while "glsl=", "glsl=3.3"
    // or a value too large for T leaves the field as it was.
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    value = parsed;
    return true;
}

void ApplyWord(GpuOptions& options, std::string_view word) {
    if (word == "off") options.mOff = true;
    else if (word == "gl") options.mOnlyGl = true;
    else if (word == "gles") options.mOnlyGles = true;
    else if (word == "software") options.mOnlySoftware = true;
    else if (word == "fail=render-target") options.mFailRenderTarget = true;
    else if (NumberAfter(word, "glsl=", options.mGlslVersion)) return;
    else if (NumberAfter(word, "max-texture=", options.mMaxTexture)) return;
    else NumberAfter(word, "lose-at=", options.mLoseAt);
}

}  // namespace

GpuOptions ParseGpuOptions(std::string_view text) {
    GpuOptions options;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        ApplyWord(options, text.substr(0, comma));
        // No comma left: substr has already taken the whole remainder as the last word.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return options;
}

void ReadGpuOptionsFromEnvironment() {
    const char* text = std::getenv("KAVORI_GPU");
    g_GpuOptions = ParseGpuOptions(text != nullptr ? text : "");
}

}  // namespace gpu
