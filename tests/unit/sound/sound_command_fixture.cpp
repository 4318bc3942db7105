/*
 * Turns script text into a running game for the sound command tests. LoadGame assembles the text
 * in memory, registers the compiled files as memory files and loads them; RunFor then alternates
 * script passes with steps of the clock. The results are read back through the script variables
 * and the reported errors. SetUp must have built the expression tables and switched sound on
 * before a script runs.
 */
#include "sound_command_fixture.h"

#include <mutex>

#include "core/error_report.h"
#include "core/state.h"
#include "ksasm/assembler.h"
#include "resource/memory_files.h"
#include "script/compiled_data.h"
#include "script/expression.h"
#include "script/object_roots.h"
#include "script/script_pass.h"
#include "script/state.h"
#include "script/variable_store.h"
#include "sound/sound_commands.h"
#include "shell/command_slots.h"

void SoundCommandTest::SetUp() {
    ResetScriptState();
    SoundTest::SetUp();
    BuildExpressionTables();
    g_SoundMode = 1;
}

void SoundCommandTest::TearDown() {
    SoundTest::TearDown();
    ResetScriptState();
}

void SoundCommandTest::LoadGame(const std::string& declarations, const std::string& body) {
    // The closing LOOP keeps the script waiting after the body, so a run normally ends by RunFor's
    // time and not by the script's end.
    std::string source = "include \"system.kss\"\n" + declarations + "\n*SYSTEM_START\n" + body + "\nLOOP\nWAIT PASSES=1\nEND\n";
    std::vector<ksasm::SourceFile> sources = {{"main.kss", "main.kss", source}};
    // Only built-in includes such as system.kss can be found; another name makes the assembly
    // fail.
    auto includes = [](const std::string&, const std::string& name, std::string& path, std::string& text) {
        path = name;
        return ksasm::FindBuiltinInclude(name, text);
    };
    kbnwrite::CompiledData data;
    std::vector<std::string> errors;
    ASSERT_TRUE(ksasm::Assemble(sources, includes, data, errors)) << (errors.empty() ? "" : errors[0]);
    // LoadCompiledData reads the game from these memory files, so they have to be registered
    // first.
    for (const kbnwrite::CompiledFile& file : data.mFiles) AppendMemoryFile(0, file.mName, 0, file.mBytes);
    {
        // The sound thread walks the sound tree under the lock.
        std::lock_guard lock(g_EngineLock);
        CreateObjectRoots();
        // The inherited root must be the tree the script commands use, or the helpers of SoundTest
        // would look at another one.
        mRoot = g_SoundRoot;
    }
    BindCommandSlots();
    ASSERT_EQ(LoadCompiledData(), 0);
}

void SoundCommandTest::RunFor(uint32_t ms) {
    // A part of a frame counts as a whole one: 50 ms gives 10 frames, 12 ms gives 3. The script
    // runs before the clock moves, so its first commands are issued at time 0.
    for (uint32_t done = 0; done < ms && !g_QuitRequested; done += kFrameMs) {
        if (RunScriptPasses()) break;
        Advance(kFrameMs);
    }
}

std::vector<int32_t> SoundCommandTest::Reports() const {
    std::vector<int32_t> numbers;
    for (const ErrorReportRecord& r : ReportedErrors()) numbers.push_back(r.mNumber);
    return numbers;
}

int64_t SoundCommandTest::Int(uint32_t variable, int64_t element) const { return ReadInt(variable, element); }
double SoundCommandTest::Real(uint32_t variable, int64_t element) const { return ReadReal(variable, element); }
std::string SoundCommandTest::Text(uint32_t variable) const {
    const char* text = ReadString(variable, 0);
    // Keeps a missing text apart from an empty one in a failed comparison.
    return text != nullptr ? text : "(none)";
}

std::vector<uint8_t> ConstantWave(uint16_t channels, uint16_t bits, uint32_t rate, const std::vector<uint8_t>& frame,
                                  uint32_t frames) {
    std::vector<uint8_t> out;
    // WAVE numbers are stored low byte first.
    auto put16 = [&](uint32_t v) { out.insert(out.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); };
    auto put32 = [&](uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    // `frame` must hold exactly `block` bytes, or the sizes in the header are wrong. 16-bit stereo
    // has 2 * 2 = 4 bytes a frame, so 6615 frames make 26460 bytes of data.
    uint32_t block = channels * (bits / 8u), data = block * frames;
    // The 36 bytes besides the data are "WAVE" (4), the format chunk (8 + 16) and the data chunk's
    // header (8).
    tag("RIFF"), put32(36 + data), tag("WAVE");
    tag("fmt "), put32(16), put16(1), put16(channels), put32(rate), put32(rate * block), put16(block), put16(bits);
    tag("data"), put32(data);
    for (uint32_t f = 0; f < frames; ++f) out.insert(out.end(), frame.begin(), frame.end());
    return out;
}
