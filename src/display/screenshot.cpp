/*
 * Writes the main window's composed picture to PNG files, for requests tied to a frame number and
 * for the player's screenshot key. Requests wait in a shared list and the key press in a shared
 * flag; TakeDueScreenshots serves the flag first, then each request whose frame equals the one
 * passed in. Both routes take the layer from the first window record and go through
 * WriteSeenPicture, so an installed overlay shows up in either.
 */
#include "display/screenshot.h"

#include <cstdio>
#include <vector>

#include "common/cp932.h"
#include "config/game_name.h"
#include "config/state.h"
#include "display/png_file.h"
#include "display/state.h"
#include "graphics/layers/layer.h"
#include "platform/os/clock.h"
#include "platform/os/paths.h"
#include "window/state.h"

namespace {

const Layer* MainWindowPicture() {
    // A layer without pixels counts as no picture, so callers need only the null check before they
    // read its bytes.
    const Layer* group = LayerOf(g_WindowRecords[0].mScreenLayer);
    return group != nullptr && group->HasPixels() ? group : nullptr;
}

// What the player sees: the composed group with the overlay (a movie) drawn into a copy.
bool WriteSeenPicture(const std::string& file, const Layer& group) {
    const uint8_t* pixels = group.mImage.mPixels.Bytes();
    // Declared outside the branch because pixels may point into it until the file is written.
    // Without an overlay it stays empty and the layer's own pixels are written directly.
    std::vector<uint8_t> seen;
    if (g_ScreenshotOverlay != nullptr) {
        seen.assign(pixels, pixels + static_cast<size_t>(group.Width()) * 4 * static_cast<size_t>(group.Height()));
        g_ScreenshotOverlay(seen.data(), group.Width(), group.Height());
        pixels = seen.data();
    }
    return WritePngFile(file, pixels, group.Width(), group.Height());
}

// "<pictures>/kavori/<title>-YYYYMMDD-HHMMSS.png", with "-2", "-3", ... when a picture of the
// same second is there already.
std::string ScreenshotKeyFile() {
    std::string folder = os::GetUserFolders().mPictures + "/kavori";
    // An empty name tells the caller that the folder could not be made.
    if (os::MakeDirectories(folder) != 0) return {};
    os::LocalTime now = os::GetLocalTime();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.mYear, now.mMonth, now.mDay, now.mHour,
                  now.mMinute, now.mSecond);
    std::string base = folder + "/" + Cp932ToUtf8(TitleAsFileName(g_WindowTitle)) + "-" + stamp;
    std::string file = base + ".png";
    // With base.png and base-2.png present, the first pass moves on to base-2.png and the second
    // to base-3.png, which is free and ends the loop.
    for (int n = 2; os::IsRegularFile(file) && n < 100; ++n) file = base + "-" + std::to_string(n) + ".png";
    return file;
}

// The screenshot key: what the main window shows, at the game's size, into the user's
// pictures folder; where it went is told on standard error.
void TakeScreenshotKeyPicture() {
    // Cleared before the early return, so one key press makes one attempt even when there is no
    // picture to save.
    g_ScreenshotKeyPressed = false;
    const Layer* picture = MainWindowPicture();
    if (picture == nullptr) return;
    std::string file = ScreenshotKeyFile();
    if (!file.empty() && WriteSeenPicture(file, *picture)) {
        std::fprintf(stderr, "kavori: screenshot saved as %s\n", file.c_str());
    } else {
        std::fprintf(stderr, "kavori: the screenshot cannot be written into %s/kavori\n",
                     os::GetUserFolders().mPictures.c_str());
    }
}

}  // namespace

void RequestScreenshot(std::string file, uint64_t frame) {
    g_ScreenshotRequests.push_back({std::move(file), frame});
}

void SetScreenshotOverlay(ScreenshotOverlay overlay) { g_ScreenshotOverlay = overlay; }

void TakeDueScreenshots(uint64_t frame) {
    if (g_ScreenshotKeyPressed) TakeScreenshotKeyPicture();
    for (const ScreenshotRequest& request : g_ScreenshotRequests) {
        // Only an exact match is written: a request for a frame that has already passed stays in
        // the list without effect.
        if (request.mFrame != frame) continue;
        const Layer* group = MainWindowPicture();
        if (group == nullptr) {
            std::fprintf(stderr, "kavori: no screenshot %s: the main window shows no layer group\n",
                         request.mFile.c_str());
            continue;
        }
        if (!WriteSeenPicture(request.mFile, *group))
            std::fprintf(stderr, "kavori: the screenshot %s cannot be written\n", request.mFile.c_str());
    }
}
