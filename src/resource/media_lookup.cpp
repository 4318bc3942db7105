/*
 * Turns a name as written into the lower-case, backslash-separated form LocateFile expects, then
 * finds it as image, sound or other media. A name that already ends in a known extension is looked
 * up once; otherwise extensions are appended in the order held in g_ImagePriority or
 * g_SoundPriority, which SetMediaPriorities fills. The result is 0 found, 1 not found or -1
 * reported, and `resolved` holds the last name tried, if any.
 */
#include "resource/media_lookup.h"

#include <algorithm>
#include <vector>

#include "common/sjis.h"
#include "resource/file_sources.h"
#include "resource/file_type.h"
#include "resource/state.h"

namespace {

// The extension each priority value names, by value - 1.
constexpr std::string_view kImageExtensions[] = {".png", ".bmp", ".jpg", ".gif", ".psb"};
constexpr std::string_view kSoundExtensions[] = {".ogg", ".wav"};

bool HasKnownExtension(std::string_view name, int mediaClass) {
    auto endsWithAny = [name](std::span<const std::string_view> endings) {
        return std::any_of(endings.begin(), endings.end(), [name](std::string_view e) { return EndsWithNoCase(name, e); });
    };
    switch (mediaClass) {
        case kMediaImage: return endsWithAny(kImageExtensions);
        case kMediaSound: return endsWithAny(kSoundExtensions);
        // Counts as known, so other media is looked up exactly as named, with no extension
        // appended.
        case kMediaOther: return true;
        default: return false;
    }
}

// 0 found, 1 not found, -1 reported.
int LocateCandidate(FileRef& ref, const std::string& candidate) {
    int found = LocateFile(ref, candidate, true);
    if (found > 0) return 0;
    if (found == 0) return 1;
    ReportLocateFailure(found, candidate);
    return -1;
}

}  // namespace

std::string NormaliseMediaName(std::string_view name) {
    std::string raw(name);
    // Stepping by character length skips the trail byte of a double-byte character, which may
    // equal a backslash and must stay as it is.
    for (size_t i = 0; i < raw.size(); i += SjisCharLength(raw, i))
        if (raw[i] == '\\') raw[i] = '/';

    std::string_view rest = raw;
    if (rest.find_first_of(".:/") != std::string_view::npos) {
        // At most one prefix goes: "//a" becomes "/a", whose empty first component later yields
        // "\a".
        if (rest.starts_with(":/")) rest.remove_prefix(2);
        else if (rest.starts_with(":") || rest.starts_with("/")) rest.remove_prefix(1);
    }

    // Components between slashes ("/" never occurs inside a double-byte character); "." and
    // ".." act only when a slash follows them, and runs of slashes stay as they are.
    std::vector<std::string_view> written;
    for (size_t start = 0;;) {
        size_t slash = rest.find('/', start);
        std::string_view component = rest.substr(start, slash == std::string_view::npos ? rest.npos : slash - start);
        if (slash == std::string_view::npos) {
            written.push_back(component);
            break;
        }
        if (component == "..") {
            // "a/../b.png" pushes "a", pops it and ends as "b.png"; a ".." with nothing left to
            // pop is dropped.
            if (!written.empty()) written.pop_back();
        } else if (component != ".") {
            written.push_back(component);
        }
        start = slash + 1;
    }
    // A name that ends with a slash means a folder; the slash is dropped.
    if (written.size() > 1 && written.back().empty()) written.pop_back();
    std::string result;
    for (size_t i = 0; i < written.size(); ++i) {
        if (i > 0) result += '\\';
        result += written[i];
    }
    SjisLowerAscii(result);
    return result;
}

int LocateMedia(FileRef& ref, std::string_view name, int mediaClass, std::string& resolved) {
    std::string base = NormaliseMediaName(name);
    if (HasKnownExtension(base, mediaClass)) {
        resolved = base;
        return LocateCandidate(ref, resolved);
    }
    // Both stay empty for an unlisted class, so the loop is skipped and the result is 1.
    std::span<const uint8_t> priority;
    std::span<const std::string_view> extensions;
    if (mediaClass == kMediaImage) {
        priority = g_ImagePriority;
        extensions = kImageExtensions;
    } else if (mediaClass == kMediaSound) {
        priority = g_SoundPriority;
        extensions = kSoundExtensions;
    }
    for (uint8_t value : priority) {
        // Values outside the table are skipped, so 0 leaves a slot unused; image value 2 picks
        // index 1, ".bmp".
        if (value < 1 || value > extensions.size()) continue;
        resolved = base + std::string(extensions[value - 1]);
        int found = LocateCandidate(ref, resolved);
        // A reported failure ends the search like a hit; only a plain miss moves on to the next
        // extension.
        if (found != 1) return found;
    }
    return 1;
}

void SetMediaPriorities(std::span<const uint8_t, 5> image, std::span<const uint8_t, 2> sound) {
    std::copy(image.begin(), image.end(), g_ImagePriority.begin());
    std::copy(sound.begin(), sound.end(), g_SoundPriority.begin());
}
