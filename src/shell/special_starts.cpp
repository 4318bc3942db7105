#include "shell/special_starts.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "common/cp932.h"
#include "config/settings_window.h"
#include "core/error_report.h"
#include "core/state.h"
#include "graphics/codec/image_decoders.h"
#include "platform/os/clock.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/ui/english_texts.h"
#include "platform/ui/message_box.h"
#include "platform/video/video.h"
#include "shell/appended_data.h"

namespace {

// The option letter of a screen-saver argument ("/p", "-P"), or 0.
char OptionLetter(const char* arg) {
    if (arg == nullptr || (arg[0] != '/' && arg[0] != '-') || arg[1] == '\0') return 0;
    // Only the first letter counts, so "/Config" gives 'c'. The cast keeps bytes above 0x7F within
    // the range that tolower accepts.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1])));
}

// Shows the preview bitmap inside the desktop's screen-saver preview window until that
// window goes away. Answers false when the video driver cannot draw into a foreign window.
bool RunPreview(const char* windowNumber) {
    char* end = nullptr;
    unsigned long long id = std::strtoull(windowNumber, &end, 10);
    if (end == windowNumber || *end != '\0') return false;
    std::optional<std::string> bitmap = ReadOwnPreviewBitmap(CheckOwnAppendedData());
    video::WindowId window = video::AdoptNativeWindow(id);
    if (window < 0) return false;
    video::Event event;
    // The preview ends when its window goes away: the desktop destroys it, or asks to close it.
    // It is drawn again every round, since SDL passes on no exposure of another program's
    // window and the desktop may paint over it.
    while (video::WindowExists(window)) {
        if (bitmap) ShowPreviewBitmap(window, *bitmap);
        while (video::PollEvent(event))
            if (event.mKind == video::EventKind::Quit || event.mKind == video::EventKind::CloseRequest)
                video::DestroyWindow(window);
        os::SleepMs(50);
    }
    video::DestroyWindow(window);
    return true;
}

}  // namespace

bool ShowPreviewBitmap(video::WindowId window, std::string_view bmpFile) {
    ImageData picture;
    if (!DecodeBmpPicture(picture, std::span(reinterpret_cast<const uint8_t*>(bmpFile.data()), bmpFile.size())))
        return false;
    return video::Present(window, picture.mPixels.Bytes(), picture.mWidth, picture.mHeight, picture.mWidth * 4,
                          video::Rect{0, 0, picture.mWidth, picture.mHeight});
}

bool StartSettingsProgram() {
    const std::string base = g_ExeDirNative + "/" + "エンジン設定";
    for (const std::string& candidate : {base, base + ".exe"}) {
        if (!os::IsRegularFile(candidate)) continue;
        if (os::SpawnProcess(candidate, {"/kscfg"}, g_ExeDirNative)) return true;
        ShowMessageBox({}, Utf8ToCp932("設定プログラム「%s」を起動できませんでした。"), {Utf8ToCp932(candidate)});
        return false;
    }
    // A game without a settings program of its own gets the engine's settings window.
    return RunSettingsWindow() == 0;
}

void ShowLibraryNotice() {
    g_ErrorDialogCaption = "License Information";
    ReportError(100000, true);
}

ScreenSaverStart RunScreenSaverMode(int argc, const char* const* gameArgv) {
    char option = argc >= 2 ? OptionLetter(gameArgv[1]) : 0;
    if (argc == 3 && option == 'p') {
        RunPreview(gameArgv[2]);
        return ScreenSaverStart::Exit;
    }
    if (argc == 3 && option == 'a') return ScreenSaverStart::Exit;
    if ((argc == 2 && option == 'c') || argc == 1) {
        ui::MessageBox(ui::EngineCaption(Utf8ToCp932("情報")), EngineText(Utf8ToCp932("スクリーンセーバー\n\nVersion 1.00")),
                       ui::kMbOk);
        return ScreenSaverStart::Exit;
    }
    return ScreenSaverStart::RunGame;
}
