/*
 * Runs scripts in a headless engine on a virtual clock, so a test sees the same times on each run.
 * SetUp builds on the text fixture's own set-up, so it calls that first, and TearDown calls the
 * matching one last. Load assembles the body and feeds the files through the resource sources;
 * after it, Pass and RunToEnd drive the script while TreeLayer and Reports serve the checks.
 */
#include "script_game.h"

#include "core/error_report.h"
#include "core/state.h"
#include "ksasm/assembler.h"
#include "platform/os/clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/state.h"
#include "resource/memory_files.h"
#include "resource/state.h"
#include "script/compiled_data.h"
#include "script/expression.h"
#include "script/object_path.h"
#include "script/object_roots.h"
#include "script/script_pass.h"
#include "script/state.h"
#include "text/message_text.h"
#include "text/state.h"
#include "text/message_hooks.h"
#include "shell/command_slots.h"

void ScriptGameTest::SetUp() {
    TextTest::SetUp();
    ui::ResetUiState();
    ui::SetHeadless(true);
    ResetShellState();
    ResetScriptState();
    ResetResourceState();
    BuildExpressionTables();
    os::UseVirtualClock(1000);
    mKeys.fill(0);
    UseInstalledFonts();
}

void ScriptGameTest::TearDown() {
    ResetScriptState();
    ResetResourceState();
    ui::ResetUiState();
    os::UseRealClock();
    TextTest::TearDown();
}

void ScriptGameTest::Load(const std::string& body) {
    std::vector<ksasm::SourceFile> sources = {{"t.kss", "t.kss", "*SYSTEM_START\n" + body}};
    auto includes = [](const std::string&, const std::string& name, std::string& path, std::string& text) {
        path = name;
        return ksasm::FindBuiltinInclude(name, text);
    };
    kbnwrite::CompiledData data;
    std::vector<std::string> errors;
    // A failed assertion returns from Load alone, so the calling test goes on with nothing loaded.
    ASSERT_TRUE(ksasm::Assemble(sources, includes, data, errors)) << (errors.empty() ? "" : errors[0]);
    for (const kbnwrite::CompiledFile& file : data.mFiles) AppendMemoryFile(0, file.mName, 0, file.mBytes);
    CreateObjectRoots();
    BindCommandSlots();
    InstallMessageHooks();
    SetInputCounters(mKeys.data(), mKeys.data());
    ASSERT_EQ(LoadCompiledData(), 0);
    // The message starts finished, as after start-up: the first message step empties it.
    g_MessageText.mFinished = 1;
    ResetMessageText();
}

bool ScriptGameTest::Pass() { return RunScriptPasses(); }

int32_t ScriptGameTest::RunToEnd(int32_t frames) {
    // Frames count from 1 so that 0 can mean "still running". The clock moves after a pass that
    // did not stop: a stop in frame 3 leaves it 32 ms on.
    for (int32_t frame = 1; frame <= frames; ++frame) {
        if (Pass()) return frame;
        os::AdvanceVirtualClock(16);
    }
    return 0;
}

ObjectNode* ScriptGameTest::TreeLayer(const std::string& name, int32_t width, int32_t height) {
    std::string path;
    EXPECT_EQ(ResolvePath(path, name, g_LayerPath, false), 0);
    ObjectNode* node = CreateNode(FindParent(path, g_LayerRoot), LastComponent(path), 1, kNodeObject);
    FakeLayer& layer = mLayers[node];
    layer.mWidth = width;
    layer.mHeight = height;
    layer.mPixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return node;
}

std::vector<int32_t> ScriptGameTest::Reports() {
    std::vector<int32_t> numbers;
    for (const ErrorReportRecord& r : ReportedErrors()) numbers.push_back(r.mNumber);
    // Clearing here makes the next call return just the newer reports.
    ResetErrorReportState();
    return numbers;
}
