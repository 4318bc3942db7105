#include "display/screenshot.h"

#include <cstdio>

#include "display/png_file.h"
#include "display/state.h"
#include "graphics/layers/layer.h"
#include "window/state.h"

void RequestScreenshot(std::string file, uint64_t frame) {
    g_ScreenshotRequests.push_back({std::move(file), frame});
}

void TakeDueScreenshots(uint64_t frame) {
    for (const ScreenshotRequest& request : g_ScreenshotRequests) {
        if (request.mFrame != frame) continue;
        const Layer* group = LayerOf(g_WindowRecords[0].mScreenLayer);
        if (group == nullptr || !group->HasPixels()) {
            std::fprintf(stderr, "kavori: no screenshot %s: the main window shows no layer group\n",
                         request.mFile.c_str());
            continue;
        }
        if (!WritePngFile(request.mFile, group->mImage.mPixels.Bytes(), group->Width(), group->Height()))
            std::fprintf(stderr, "kavori: the screenshot %s cannot be written\n", request.mFile.c_str());
    }
}
