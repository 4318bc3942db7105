/*
 * Applies one key and value of the project statement to the compiled configuration.
 * ApplyProjectSetting first searches a table that maps keys to integer fields, then handles the
 * keys that need their own treatment: a count kept outside the configuration, the title, and the
 * two extension lists read by ParseOrder. The kind of the value is checked before anything is
 * stored, so a refused setting leaves the configuration unchanged.
 */
#include "project_settings.h"

#include <vector>

namespace ksasm {

namespace {

using IntField = int32_t ConfigData::*;

// Pairs a key with a pointer to a member, which lets one loop write to any int32_t field of the
// configuration.
struct IntSetting {
    std::string_view mKey;
    IntField mField;
};

// A further plain integer setting needs just a row here; the lookup and the kind check then apply
// to it.
constexpr IntSetting kIntSettings[] = {
    {"WIDTH", &ConfigData::mWidth},
    {"HEIGHT", &ConfigData::mHeight},
    {"SHOW_AT_FIRST_FRAME", &ConfigData::mShowAtFirstFrame},
    {"THREADED_FRAMES", &ConfigData::mThreadedFrames},
    {"DEBUG", &ConfigData::mDebugMode},
    {"SOUND_MODE", &ConfigData::mSoundMode},
    {"RESIZABLE", &ConfigData::mResizable},
    {"FRAMED", &ConfigData::mFramed},
};

// An extension list such as "png bmp jpg" in the codes of the configuration; the codes are
// the positions in `names`, from 1.
template <size_t N>
bool ParseOrder(std::string_view text, const std::vector<std::string_view>& names, std::array<uint8_t, N>& out,
                size_t used, std::string& error) {
    // Filled in a local array so that a bad word leaves the caller's order alone. Unfilled places
    // stay 0, which no name has as its code.
    std::array<uint8_t, N> order{};
    size_t count = 0;
    while (!text.empty()) {
        // Blanks, commas and dots all separate words, so "jpg, .png" reads as jpg and png. With
        // the image names this gives the codes 3, 1 and then zeros.
        size_t start = text.find_first_not_of(" ,.");
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        size_t end = text.find_first_of(" ,.");
        std::string_view word = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end);
        uint8_t code = 0;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == word) code = static_cast<uint8_t>(i + 1);
        // The count check also keeps the write below inside the array, provided that used is not
        // larger than N.
        if (code == 0 || count == used) {
            error = code == 0 ? "unknown extension \"" + std::string(word) + "\"" : "too many extensions";
            return false;
        }
        order[count++] = code;
    }
    out = order;
    return true;
}

}  // namespace

bool ApplyProjectSetting(std::string_view key, const ProjectValue& value, ConfigData& config,
                         int32_t& publishedCount, std::string& error) {
    // The two helpers set the message themselves, so a caller can return false at once.
    auto needInt = [&]() {
        if (value.mIsText) error = std::string(key) + " takes a number";
        return !value.mIsText;
    };
    auto needText = [&]() {
        if (!value.mIsText) error = std::string(key) + " takes a text";
        return value.mIsText;
    };
    for (const IntSetting& setting : kIntSettings) {
        if (setting.mKey != key) continue;
        if (!needInt()) return false;
        config.*setting.mField = static_cast<int32_t>(value.mInt);
        return true;
    }
    if (key == "PUBLISHED_COUNT") {
        if (!needInt()) return false;
        publishedCount = static_cast<int32_t>(value.mInt);
        return true;
    }
    if (key == "TITLE") {
        if (!needText()) return false;
        config.mTitle = value.mText;
        return true;
    }
    if (key == "IMAGE_ORDER")
        return needText() && ParseOrder(value.mText, {"png", "bmp", "jpg", "gif", "psb"}, config.mImagePriority,
                                        5, error);
    if (key == "SOUND_ORDER")
        return needText() && ParseOrder(value.mText, {"ogg", "wav"}, config.mSoundPriority, 2, error);
    error = "unknown project setting " + std::string(key);
    return false;
}

}  // namespace ksasm
