/*
 * Carries out one script command that can do several file jobs in a single call, each switched on
 * by its own argument. FileOperationCommand fetches the arguments first, since every helper reads
 * them by id, then runs the jobs in a fixed order: preloads, layer saving, folders, copy,
 * deletion, program start. A failed preload or save ends the command with -1; the later jobs
 * return nothing, so the command still answers 0. Names stay in the script's form until UsablePath
 * or NativePathOfName turns them into native paths.
 */
#include "files/file_operation_command.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/sjis.h"
#include "core/error_report.h"
#include "files/layer_image_file.h"
#include "files/media_preload.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_lookup.h"
#include "platform/os/confinement.h"
#include "platform/os/file_launch.h"
#include "platform/os/file_system.h"
#include "platform/os/paths.h"
#include "resource/file_names.h"
#include "resource/media_lookup.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"

namespace {

constexpr uint32_t kSlot = 21;

enum : uint32_t {
    kPath = 0,
    kDestination = 1,
    kFolder = 2,
    kMakeFolder = 3,
    kCopy = 4,
    kDelete = 5,
    kRun = 6,
    kRunWait = 7,
    kParameters = 8,
    kQuality = 9,
    kLayer = 10,
    kLayerIndex = 11,
    kBmp = 12,
    kPng = 13,
    kJpeg = 14,
    kPreloadImage = 15,
    kPreloadSound = 16,
};

bool Given(uint32_t id) { return ArgGiven(id) != 0; }
// The value must be exactly 1; an argument given with any other number counts as not chosen.
bool Chosen(uint32_t id) { return Given(id) && ArgInt(id) == 1; }

// When several formats are chosen, JPEG wins over PNG and PNG over BMP; with none chosen the file
// is a PNG.
ImageFileFormat ChosenFormat() {
    if (Chosen(kJpeg)) return ImageFileFormat::kJpeg;
    if (Chosen(kPng)) return ImageFileFormat::kPng;
    if (Chosen(kBmp)) return ImageFileFormat::kBmp;
    return ImageFileFormat::kPng;
}

// Id 9 within the format's range: the PNG compression level or the JPEG quality.
int FormatSetting(ImageFileFormat format) {
    // The value is clamped as a 64-bit number before it is narrowed, so a huge one cannot wrap
    // into the range. A PNG level of 12 becomes 9 and a JPEG quality of 0 becomes 1; the defaults
    // are 5 and 90.
    switch (format) {
        case ImageFileFormat::kPng: return Given(kQuality) ? static_cast<int>(std::clamp<int64_t>(ArgInt(kQuality), 0, 9)) : 5;
        case ImageFileFormat::kJpeg: return Given(kQuality) ? static_cast<int>(std::clamp<int64_t>(ArgInt(kQuality), 1, 100)) : 90;
        case ImageFileFormat::kBmp: return 0;
    }
    return 0;
}

int8_t Preload(uint32_t id, int mediaClass, const std::string& path) {
    // The script counts groups from 1 and PreloadMedia from 0: a value of 3 fills group 2.
    // Anything outside 1..4 is skipped and counts as success.
    if (!Given(id) || ArgInt(id) < 1 || ArgInt(id) > 4) return 0;
    return PreloadMedia(path, mediaClass, static_cast<int>(ArgInt(id)) - 1) == 0 ? 0 : -1;
}

// The native path of a name, or nothing when a confined game may not use it; the refusal is
// said on standard error, since the command itself reports nothing of what it could not do.
std::optional<std::string> UsablePath(const std::string& name) {
    std::string native = NativePathOfName(name);
    if (os::MayUseFile(native)) return native;
    std::fprintf(stderr, "kavori: --confine: %s lies outside the game's folders; FILE_OPERATION leaves it alone\n",
                 native.c_str());
    return std::nullopt;
}

int8_t SaveLayer(const std::string& path) {
    LayerLookup lookup;
    if (!LookUpLayer(IndexedLayerName(ArgString(kLayer), Given(kLayerIndex), ArgInt(kLayerIndex)), false, lookup))
        return -1;
    // The lookup can succeed without finding a node, so a null node and a node that is no layer
    // both end in the same refusal.
    const Layer* layer = lookup.mNode != nullptr ? LayerOf(lookup.mNode) : nullptr;
    if (layer == nullptr) {
        return Refuse(101250, {CommandName(kSlot), lookup.mPath});
    }
    const ImageFileFormat format = ChosenFormat();
    std::string name = path;
    // The ending is added, never exchanged: with PNG chosen, "shot" becomes "shot.png" and
    // "shot.jpg" becomes "shot.jpg.png".
    if (!NameEndsWith(name, ImageFileExtension(format))) name += ImageFileExtension(format);
    std::vector<uint8_t> bytes;
    std::optional<std::string> native = UsablePath(name);
    // The path is settled before the encoder runs, so a refused name costs no encoding. A refusal,
    // an encoder failure and a write failure all show the same message.
    if (!native || !EncodeLayerImage(layer->mImage, format, FormatSetting(format), bytes) ||
        !os::WriteFileReplacing(*native, bytes)) {
        ShowMessageBox({}, "File Create Error.");
        return -1;
    }
    return 0;
}

// Every folder of the name from the top, so that the missing ones above the last are made too.
void MakeFolders(const std::string& folder) {
    // Steps by whole characters, because the second byte of a Shift-JIS character can have the
    // value of a backslash. A folder is made at each backslash, so the name must end with one:
    // "data\save\" makes "data", then "data\save". A leading backslash names nothing and is
    // skipped.
    for (size_t i = 0; i < folder.size(); i += SjisCharLength(folder, i)) {
        if (folder[i] != '\\' || i == 0) continue;
        // The folders above the game's own exist already, so a confined game makes only those
        // inside its folders.
        const std::string native = NativePathOfName(folder.substr(0, i));
        if (os::IsDirectory(native)) continue;
        if (std::optional<std::string> usable = UsablePath(folder.substr(0, i))) os::MakeFolder(*usable);
    }
}

void Copy(const std::string& from, const std::string& to) {
    std::optional<std::string> source = UsablePath(from);
    // The destination is checked only once the source has passed, so a refused source prints one
    // message, not two.
    std::optional<std::string> destination = source ? UsablePath(to) : std::nullopt;
    if (destination) os::CopyFileReplacing(*source, *destination);
}

void Delete(const std::string& path, const std::string& folder) {
    if (Given(kPath))
        if (std::optional<std::string> native = UsablePath(path)) os::RemoveFile(*native);
    if (Given(kFolder))
        if (std::optional<std::string> native = UsablePath(folder)) os::RemoveFolder(*native);
}

void StartProgram(const std::string& path, bool wait) {
    const std::vector<std::string> args = os::SplitParameters(Cp932ToUtf8(ArgString(kParameters)));
    const std::string native = NativePathOfName(path);
    // A failed start is mentioned only in a confined game; otherwise it passes silently.
    if (!os::OpenWithDesktop(native, args, wait) && os::IsConfined())
        std::fprintf(stderr, "kavori: --confine: %s was not started (only the settings program and documents may be)\n",
                     native.c_str());
}

}  // namespace

int8_t FileOperationCommand() {
    if (FetchArguments(kSlot) != 0) return -1;
    const std::string path = NormaliseFileName(ArgString(kPath));
    const std::string destination = NormaliseFileName(ArgString(kDestination));
    std::string folder = NormaliseFileName(ArgString(kFolder));
    // MakeFolders creates a folder only where it meets a backslash, so without this one the last
    // folder would be left out.
    if (folder.empty() || folder.back() != '\\') folder += '\\';

    if (Preload(kPreloadImage, kMediaImage, path) != 0 || Preload(kPreloadSound, kMediaSound, path) != 0) return -1;
    if (Given(kLayer) && SaveLayer(path) != 0) return -1;
    // Folders, copies, deletions and program starts fail without a report, as the desktop's
    // own file operations do.
    if (Given(kMakeFolder)) MakeFolders(folder);
    // Copying comes after folder making, so the destination may lie in a folder made by the same
    // call, and before deletion, which would otherwise remove the source first.
    if (Given(kCopy)) Copy(path, destination);
    if (Given(kDelete)) Delete(path, folder);
    // When both are given, the start without waiting wins.
    if (Given(kRun)) StartProgram(path, false);
    else if (Given(kRunWait)) StartProgram(path, true);
    return 0;
}
