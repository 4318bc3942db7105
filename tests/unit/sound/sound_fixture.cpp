/*
 * Builds the surroundings of a sound test: generated files, reset global state, a virtual clock, a
 * headless device whose mix is captured, and the running sound thread. A test puts bytes into the
 * memory files, queues requests, steps the clock and finally reads the capture back. Time moves in
 * small steps with a wait for the thread after each, so the captured frames follow virtual time
 * rather than the scheduler. Once the thread runs, the helpers that touch nodes or sound objects
 * directly hold g_EngineLock.
 */
#include "sound_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "core/error_report.h"
#include "core/pause.h"
#include "core/state.h"
#include "platform/audio/audio.h"
#include "platform/audio/state.h"
#include "platform/os/clock.h"
#include "platform/ui/message_box.h"
#include "resource/memory_files.h"
#include "resource/state.h"
#include "script/state.h"
#include "sound/sound_service.h"
#include "sound/sound_startup.h"
#include "sound/state.h"

const std::string& SoundFiles() {
    // The lambda runs on the first call only, and later calls return the same folder. The process
    // id in the name keeps test programs running side by side apart.
    static const std::string folder = [] {
        std::string f = (std::filesystem::temp_directory_path() / ("kavori_sound_files_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(f);
        // The atexit handler captures nothing, so it needs a static to find the path. It is
        // registered after this string is built and therefore runs before the string is destroyed.
        static std::string removeAtExit = f;
        std::atexit([] { std::filesystem::remove_all(removeAtExit); });
        // With -R sox seeds its noise the same way each time, so the files repeat from run to run.
        const std::string sox = "sox -R -n -r 44100 -b 16 ";
        RunTool(sox + "-c 2 " + f + "/noise.wav synth 1.0 whitenoise gain -8");
        RunTool(sox + "-c 2 " + f + "/other.wav synth 0.5 pinknoise gain -8");
        RunTool(sox + "-c 1 " + f + "/sine.wav synth 3.0 sine 1000 gain -6");
        RunTool("oggenc -Q -q 4 " + f + "/noise.wav -o " + f + "/noise.ogg");
        RunTool("oggenc -Q -q 4 " + f + "/other.wav -o " + f + "/other.ogg");
        RunTool("oggdec -Q " + f + "/noise.ogg -o " + f + "/noise_ogg.wav");
        std::ofstream chained(f + "/chained.ogg", std::ios::binary);
        // Two complete Ogg files written one after the other form a chained stream.
        for (const char* part : {"/noise.ogg", "/other.ogg"}) chained << std::ifstream(f + part, std::ios::binary).rdbuf();
        for (const char* e : {"ima", "ms"}) {
            RunTool("sox " + f + "/noise.wav -e " + e + "-adpcm " + f + "/" + e + ".wav");
            RunTool("sox " + f + "/" + e + ".wav -e signed -b 16 " + f + "/" + e + "_ref.wav");
        }
        return f;
    }();
    return folder;
}

void SoundTest::SetUp() {
    SoundFiles();
    ResetShellState();
    ResetErrorReportState();
    ResetResourceState();
    ResetSoundState();
    audio::ResetAudioState();
    ui::SetHeadless(true);
    g_EnginePaused = false;
    g_KeepRunningWhileInactive = true;
    os::UseVirtualClock(kStartMs);
    ProbeSoundLibrary();
    mRoot = g_SoundRoot = CreateRootNode();
    SetNodePayload(mRoot, PayloadKind::Sound, CreateSoundObject(mRoot));
    ASSERT_EQ(audio::OpenDevice({.mHeadless = true}), audio::OpenResult::Ok);
    mCapturePath = TestFolder() + "/capture.wav";
    ASSERT_TRUE(audio::StartCapture(mCapturePath));
    // The thread starts last, when the clock, the root's sound object, the device and the capture
    // are in place.
    ASSERT_EQ(StartSoundThread(), 0);
}

void SoundTest::TearDown() {
    {
        std::lock_guard lock(g_EngineLock);
        g_QuitRequested = true;
    }
    SoundSignal().notify_all();
    ReleaseSoundDevice();
    // The nodes are freed only after the quit request and the device release, because the sound
    // thread works on their sound objects.
    FreeAllNodes();
    g_SoundRoot = nullptr;
    g_SoundThreadDone = -1;
    g_QuitRequested = false;
    audio::ResetAudioState();
    ResetSoundState();
    ResetResourceState();
    os::UseRealClock();
    std::filesystem::remove_all(std::filesystem::path(mCapturePath).parent_path());
}

ObjectNode* SoundTest::NewSound(const std::string& name, int64_t key) {
    // One lock spans both calls, so nobody else holding it sees the node without its sound object.
    std::lock_guard lock(g_EngineLock);
    ObjectNode* node = CreateNode(mRoot, name, key, kNodeObject);
    SetNodePayload(node, PayloadKind::Sound, CreateSoundObject(node));
    return node;
}

void SoundTest::Provide(const std::string& file) {
    std::ifstream in(SoundFiles() + "/" + file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << file;
    AppendMemoryFile(0, file, 0, std::move(bytes));
}

void SoundTest::Load(ObjectNode* node, const std::string& file) {
    {
        std::lock_guard lock(g_EngineLock);
        SoundOf(node)->mKind = file.ends_with(".ogg") ? kSoundKindOgg : kSoundKindWave;
    }
    WaitSoundCommand(QueueSoundCommand(node, kRequestLoad, 0, file));
}

void SoundTest::Send(ObjectNode* node, uint8_t kind, int64_t argument) { QueueSoundCommand(node, kind, argument); }

void SoundTest::SendAndWait(ObjectNode* node, uint8_t kind, int64_t argument) {
    WaitSoundCommand(QueueSoundCommand(node, kind, argument));
}

void SoundTest::SetLoopCount(ObjectNode* node, int32_t count) {
    {
        std::lock_guard lock(g_EngineLock);
        SoundOf(node)->mLoopCount = count;
    }
    Send(node, kRequestLoopCount, count);
}

// Rounds up to whole steps: a time that is no multiple of kSoundStepMs moves the clock past `ms`.
void SoundTest::Advance(uint32_t ms) {
    for (uint32_t done = 0; done < ms; done += kSoundStepMs) {
        os::AdvanceVirtualClock(kSoundStepMs);
        // The sound thread looks at the clock every millisecond; waking it saves the wait.
        SoundSignal().notify_all();
        std::unique_lock lock(g_EngineLock);
        WaitSoundCaughtUp(lock);
    }
}

size_t SoundTest::FrameAt(uint32_t ms) const {
    // At a device rate of 44100, clock time 1300 is 300 ms after the start, so frame 13230 plus
    // the mixer's delay. `ms` must not be below kStartMs, since the subtraction is unsigned.
    return static_cast<size_t>(ms - kStartMs) * audio::kDeviceRate / 1000 + audio::kMixerDelayFrames;
}

WaveSamples SoundTest::Capture() {
    // The recording ends here, so this belongs after a test's last Advance.
    audio::StopCapture();
    return ReadWaveSamples(mCapturePath);
}

uint8_t SoundTest::StateOf(ObjectNode* node) {
    std::lock_guard lock(g_EngineLock);
    return SoundOf(node)->mState;
}

void AppendFrames(std::vector<int16_t>& out, const WaveSamples& reference, size_t from, size_t to) {
    // Samples are interleaved: in stereo, frames [2, 4) are samples 4 to 7. `to` must not exceed
    // the reference's length.
    size_t c = static_cast<size_t>(reference.channels);
    out.insert(out.end(), reference.samples.begin() + static_cast<std::ptrdiff_t>(from * c),
               reference.samples.begin() + static_cast<std::ptrdiff_t>(to * c));
}
