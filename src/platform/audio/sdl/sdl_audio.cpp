#include "platform/audio/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string_view>

#include "platform/audio/mixer.h"
#include "platform/audio/state.h"
#include "platform/os/dynamic_library.h"

namespace audio {
namespace {

SDL_AudioDeviceID g_Device = 0;

// The ALSA library prints its reasons on standard error by itself (eight lines when a machine
// has no sound card), though the engine tells the player in its own box. SDL loads the library
// at run time; loaded here first, it is given a handler that keeps quiet, and SDL's load finds
// the same library. Without ALSA there is nothing to silence.
void QuietAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    static std::unique_ptr<os::DynamicLibrary> alsa = os::DynamicLibrary::Open("libasound.so.2");
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(alsa->Symbol("snd_lib_error_set_handler"));
    if (setHandler != nullptr) setHandler(&QuietAlsaMessage);
}

void Callback(void*, Uint8* stream, int length) {
    std::lock_guard lock(g_AudioLock);
    // SDL gives the length in bytes, 4 per stereo frame: 2048 bytes are 512 frames.
    RenderLocked(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / 4);
}

// Only `text` is lowered, so `word` has to be given in lower case.
bool Mentions(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        bool same = true;
        for (size_t k = 0; k < word.size() && same; ++k)
            same = SDL_tolower(static_cast<unsigned char>(text[i + k])) == word[k];
        if (same) return true;
    }
    return false;
}

// SDL reports why a device did not open only as text.
OpenResult ResultOfOpenError(std::string_view error) {
    // The first match decides, so the order matters: "Device or resource busy" gives Busy, and
    // unrecognised text ends as NoDriver.
    if (Mentions(error, "busy") || Mentions(error, "in use")) return OpenResult::Busy;
    if (Mentions(error, "memory")) return OpenResult::OutOfMemory;
    if (Mentions(error, "format") || Mentions(error, "invalid")) return OpenResult::BadArgument;
    return OpenResult::NoDriver;
}

OpenResult OpenSdl() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return OpenResult::NoDriver;
    SDL_AudioSpec want;
    std::memset(&want, 0, sizeof want);
    want.freq = kDeviceRate;
    want.format = AUDIO_S16LSB;
    want.channels = 2;
    want.samples = 512;
    want.callback = Callback;
    SDL_AudioSpec have;
    // No changes allowed: SDL converts to whatever the desktop runs at.
    g_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (g_Device == 0) {
        OpenResult result = ResultOfOpenError(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    SDL_PauseAudioDevice(g_Device, 0);
    return OpenResult::Ok;
}

void CloseSdl() {
    if (g_Device != 0) SDL_CloseAudioDevice(g_Device);
    g_Device = 0;
    // SDL counts subsystem starts, so this pairs with the one in OpenSdl.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

constexpr AudioBackend kSdl = {.mOpen = OpenSdl, .mClose = CloseSdl, .mHeadless = false};

}  // namespace

const AudioBackend& SdlAudioBackend() { return kSdl; }

}  // namespace audio
