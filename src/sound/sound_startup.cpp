/*
 * Ties sound objects to the object tree, opens the audio device and runs SoundThreadMain on
 * g_SoundThread. Shutdown goes the other way: the thread is joined before the device it still uses
 * is closed.
 */
#include "sound/sound_startup.h"

#include <mutex>

#include "common/cp932.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/audio/audio.h"
#include "platform/video/video.h"
#include "script/object_tree.h"
#include "sound/sound_object.h"
#include "sound/sound_service.h"
#include "sound/state.h"

namespace {

// The text shown when the device cannot be opened; null shows nothing.
const char* OpenFailureText(audio::OpenResult result) {
    switch (result) {
        case audio::OpenResult::OutOfMemory: return "メモリ不足です。";
        case audio::OpenResult::BadArgument: return "無効なパラメータです。";
        case audio::OpenResult::Busy:
            return "サウンドリソースが使用中でした。他の音楽プレーヤー等、起動、常駐しているソフトがあれば終了させてください。";
        case audio::OpenResult::NoDriver:
            return "利用可能なサウンドドライバが存在しませんでした。起動にはサウンド機能が正常に動作している必要があります。";
        default: return nullptr;
    }
}

}  // namespace

void ProbeSoundLibrary() { SetPayloadHandlers(PayloadKind::Sound, {CreateSoundObject, DestroySoundObject}); }

int CreateSoundDevice() {
    audio::DeviceOptions options;
    options.mHeadless = video::Headless();
    audio::OpenResult result = audio::OpenDevice(options);
    if (result == audio::OpenResult::Ok) return 0;
    if (const char* text = OpenFailureText(result))
        ShowMessageBox(Utf8ToCp932("サウンド初期化エラー"), Utf8ToCp932(text));
    return -1;
}

int StartSoundThread() {
    {
        std::lock_guard lock(g_EngineLock);
        // Cleared before the thread exists, so it cannot overwrite the 1 that a quickly ending
        // thread sets, and WaitSoundCaughtUp does not return early on an old value.
        g_SoundThreadDone = 0;
    }
    g_SoundThread = std::thread(SoundThreadMain);
    return 0;
}

void ReleaseSoundDevice() {
    // Blocks until the thread's loop ends, so g_QuitRequested must be set first, and the caller
    // must not hold g_EngineLock, which the thread needs to finish.
    if (g_SoundThread.joinable()) g_SoundThread.join();
    audio::CloseDevice();
}
