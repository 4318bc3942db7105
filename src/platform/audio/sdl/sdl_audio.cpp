#include "platform/audio/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstring>
#include <string_view>

#include "platform/audio/mixer.h"
#include "platform/audio/state.h"

namespace audio {
namespace {

SDL_AudioDeviceID g_Device = 0;

void Callback(void*, Uint8* stream, int length) {
    std::lock_guard lock(g_AudioLock);
    RenderLocked(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / 4);
}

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
    if (Mentions(error, "busy") || Mentions(error, "in use")) return OpenResult::Busy;
    if (Mentions(error, "memory")) return OpenResult::OutOfMemory;
    if (Mentions(error, "format") || Mentions(error, "invalid")) return OpenResult::BadArgument;
    return OpenResult::NoDriver;
}

OpenResult OpenSdl() {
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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

constexpr AudioBackend kSdl = {.mOpen = OpenSdl, .mClose = CloseSdl, .mHeadless = false};

}  // namespace

const AudioBackend& SdlAudioBackend() { return kSdl; }

}  // namespace audio
