/*
 * Runs small script games inside the test process without a window or real time. Load resets the
 * engine, assembles the sources, registers the compiled files in memory and has the engine load
 * them; Run then steps script passes under a virtual clock. Reports, Printed and the variable
 * readers look at the engine's global state, so they describe the latest load or run, and a second
 * Load wipes the earlier results. Text goes in as UTF-8 and is converted back from Shift-JIS on
 * the way out.
 */
#include "game_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "commands/state.h"
#include "common/cp932.h"
#include "config/state.h"
#include "core/error_report.h"
#include "core/state.h"
#include "ksasm/assembler.h"
#include "platform/os/clock.h"
#include "platform/ui/message_box.h"
#include "resource/memory_files.h"
#include "resource/state.h"
#include "script/compiled_data.h"
#include "script/expression.h"
#include "script/object_roots.h"
#include "script/script_pass.h"
#include "script/state.h"
#include "script/variable_store.h"
#include "shell/command_slots.h"

namespace {

// Virtual time per frame: the default limit of 100 frames covers 1600 ms.
constexpr uint32_t kFrameMs = 16;

}  // namespace

std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8); }

void GameFixture::ResetEngine() {
    ui::SetHeadless(true);
    ResetShellState();
    ResetErrorReportState();
    ResetScriptState();
    ResetResourceState();
    ResetConfigState();
    ResetCommandsState();
    os::UseVirtualClock(1000);
    BuildExpressionTables();
    g_GameWidth = 640;
    g_GameHeight = 480;
    // The engine gets the path with backslashes, while mSaveFolder keeps the native form for the
    // test's own file access.
    std::string engine = mSaveFolder;
    for (char& c : engine)
        if (c == '/') c = '\\';
    g_SaveFolder = engine;
}

void GameFixture::SetUp() {
    char pattern[] = "/tmp/kv_commands_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mSaveFolder = std::string(pattern) + "/save/";
    ResetEngine();
}

void GameFixture::TearDown() {
    ResetScriptState();
    ResetResourceState();
    ResetCommandsState();
    ResetErrorReportState();
    os::UseRealClock();
    std::error_code ec;
    // mSaveFolder ends with a slash, so the first parent_path drops just that slash and the second
    // drops save, which gives the temporary folder itself.
    std::filesystem::remove_all(std::filesystem::path(mSaveFolder).parent_path().parent_path(), ec);
}

bool GameFixture::Load(const std::vector<std::pair<std::string, std::string>>& sources) {
    ResetEngine();
    std::vector<ksasm::SourceFile> files;
    for (const auto& [name, text] : sources) files.push_back({name, name, text});
    kbnwrite::CompiledData data;
    std::vector<std::string> errors;
    // Includes resolve to the assembler's built-in files, such as system.kss, and not to files on
    // disk.
    auto includes = [](const std::string&, const std::string& name, std::string& path, std::string& text) {
        path = name;
        return ksasm::FindBuiltinInclude(name, text);
    };
    if (!ksasm::Assemble(files, includes, data, errors)) {
        std::string all;
        for (const std::string& e : errors) all += e + "\n";
        ADD_FAILURE() << all;
        return false;
    }
    // The compiled files must be registered before LoadCompiledData below looks for them.
    for (const kbnwrite::CompiledFile& f : data.mFiles) AppendMemoryFile(0, f.mName, 0, f.mBytes);
    StartSubsystems();
    CreateObjectRoots();
    BindCommandSlots();
    if (LoadCompiledData() != 0) {
        ADD_FAILURE() << "the engine refused the compiled data: " << FirstReportText();
        return false;
    }
    return true;
}

bool GameFixture::LoadBody(const std::string& declarations, const std::string& body) {
    return Load({{"main.kss", "include \"system.kss\"\n" + declarations + "\n*SYSTEM_START\n" + body + "\n"}});
}

int GameFixture::Run(int frames) {
    // Capture starts before the first pass and ends after the loop, so mPrinted holds the output
    // of this run alone.
    testing::internal::CaptureStderr();
    int done = 0;
    // The quit flag is tested before a frame starts, so the frame in which the game ends is still
    // counted.
    while (done < frames && !g_QuitRequested) {
        ++g_FrameCallCount;
        RunScriptPasses();
        os::AdvanceVirtualClock(kFrameMs);
        ++done;
    }
    mPrinted = testing::internal::GetCapturedStderr();
    return done;
}

std::vector<int32_t> GameFixture::RunBody(const std::string& declarations, const std::string& body, int frames) {
    // A failed load gives -1, so it cannot be mistaken for the empty list of a run without
    // reports.
    if (!LoadBody(declarations, body)) return {-1};
    Run(frames);
    return Reports();
}

std::vector<int32_t> GameFixture::Reports() const {
    std::vector<int32_t> numbers;
    for (const ErrorReportRecord& r : ReportedErrors()) numbers.push_back(r.mNumber);
    return numbers;
}

std::string GameFixture::FirstReportText() const {
    return ReportedErrors().empty() ? std::string() : Cp932ToUtf8(ReportedErrors()[0].mText);
}

int64_t GameFixture::Int(uint32_t variable, int64_t element) const { return ReadInt(variable, element); }
double GameFixture::Real(uint32_t variable, int64_t element) const { return ReadReal(variable, element); }
std::string GameFixture::Text(uint32_t variable, int64_t element) const {
    const char* text = ReadString(variable, element);
    return text != nullptr ? Cp932ToUtf8(text) : std::string();
}
