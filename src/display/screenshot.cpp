#include "display/screenshot.h"

#include <cstdio>
#include <vector>

#include "display/png_file.h"
#include "display/state.h"
#include "graphics/layers/layer.h"
#include "window/state.h"

void RequestScreenshot(std::string file, uint64_t frame) {
    g_ScreenshotRequests.push_back({std::move(file), frame});
}

void SetScreenshotOverlay(ScreenshotOverlay overlay) { g_ScreenshotOverlay = overlay; }

void TakeDueScreenshots(uint64_t frame) {
    for (const ScreenshotRequest& request : g_ScreenshotRequests) {
        if (request.mFrame != frame) continue;
        const Layer* group = LayerOf(g_WindowRecords[0].mScreenLayer);
        if (group == nullptr || !group->HasPixels()) {
            std::fprintf(stderr, "kavori: no screenshot %s: the main window shows no layer group\n",
                         request.mFile.c_str());
            continue;
        }
        const uint8_t* pixels = group->mImage.mPixels.Bytes();
        std::vector<uint8_t> seen;
        if (g_ScreenshotOverlay != nullptr) {
            seen.assign(pixels, pixels + static_cast<size_t>(group->Width()) * 4 * static_cast<size_t>(group->Height()));
            g_ScreenshotOverlay(seen.data(), group->Width(), group->Height());
            pixels = seen.data();
        }
        if (!WritePngFile(request.mFile, pixels, group->Width(), group->Height()))
            std::fprintf(stderr, "kavori: the screenshot %s cannot be written\n", request.mFile.c_str());
    }
}
