#include "devtools/compiler_bridge.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "common/compiler_exchange.h"
#include "common/cp932.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/os/instance_guard.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/quit_signals.h"
#include "platform/os/shared_memory.h"
#include "platform/video/video.h"
#include "resource/delivered_files.h"
#include "resource/file_names.h"
#include "resource/loose_files.h"

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);
// The block names are the same for every engine of the user, so one start's exchange waits
// for another's to end; a compiler that shows its mistakes may keep that one open a while.
constexpr unsigned kExchangeWaitMs = 30000;
constexpr const char kStartFailed[] = "KAVORIコンパイラを起動できませんでした。";
constexpr const char kExchangeFailed[] = "KAVORIコンパイラとデータ通信が出来ませんでした。";

void ShowFailure(const char* text) { ShowMessageBox({}, Utf8ToCp932(text)); }

// Polls are real time even under the virtual clock: the compiler runs beside the engine.
void Pause() { std::this_thread::sleep_for(kPollInterval); }

// The engine's own compiler: beside the engine's executable, else on the PATH.
std::string OwnCompiler() {
    const std::string engine = os::ExecutablePath();
    const std::string beside = engine.substr(0, engine.find_last_of('/') + 1) + "kscompile";
    return os::IsExecutableFile(beside) ? beside : std::string("kscompile");
}

// The compiler the folder carries (any case, with or without ".exe", when it can run), else
// the engine's own for a folder that holds a ksasm project; empty when there is none.
std::string FindCompiler() {
    for (const char* name : {"system\\zoruz\\zoruz.exe", "system\\zoruz\\zoruz"}) {
        std::string path;
        if (FindLooseFile(name, path) && os::IsExecutableFile(path)) return path;
    }
    std::string project;
    return FindLooseFile(kKsasmProjectFile, project) ? OwnCompiler() : std::string();
}

// The game folder as the compiler opens it, when it fits the field (else the field stays
// empty and the compiler has its working folder, which is the same).
std::string GameFolderText() {
    std::string folder = g_ExeDirNative;
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// A headless engine keeps its compiler off the desktop too.
std::vector<std::string> HiddenVariables() {
    if (!video::Headless()) return {};
    return {"DISPLAY", "WAYLAND_DISPLAY"};
}

// A quit signal ends the wait for the compiler, which is asked to end too.
bool QuitWhileWaiting(os::ChildProcess& compiler) {
    if (os::QuitSignalNumber() == 0) return false;
    compiler.RequestEnd();
    return true;
}

// Until the compiler says its results are ready; false when it ended without saying so, or
// a quit signal came first.
bool WaitForResults(const os::SharedMemory& control, os::ChildProcess& compiler) {
    for (;;) {
        if (control.Load32(kExchangeDoneAt) == 1) return true;
        if (compiler.HasEnded()) return control.Load32(kExchangeDoneAt) == 1;
        if (QuitWhileWaiting(compiler)) return false;
        Pause();
    }
}

// False when a quit signal came before the compiler ended.
bool WaitForEnd(os::ChildProcess& compiler) {
    while (!compiler.HasEnded()) {
        if (QuitWhileWaiting(compiler)) return false;
        Pause();
    }
    return true;
}

// What the compiler left in the blocks once it has ended.
struct Delivery {
    int32_t mResult = 0;
    std::string mProjectFolder;
    std::vector<ExchangedFile> mFiles;
};

// False when the blocks do not hold what they claim: a block cut meanwhile, a folder without
// its NUL, records whose counts or lengths run past the data block.
bool ReadDelivery(const os::SharedMemory& control, const os::SharedMemory& data, int32_t fileCount, Delivery& out) {
    if (!control.SizeUnchanged() || !data.SizeUnchanged()) return false;
    out.mResult = control.Load32(kExchangeResultAt);
    if (out.mResult != 1) return true;
    if (!ReadExchangeFolder(control.Bytes(), out.mProjectFolder)) return false;
    if (fileCount == 0) return true;
    // A private copy, so nothing the compiler's side does afterwards changes what is indexed.
    const std::vector<uint8_t> copy(data.Bytes().begin(), data.Bytes().end());
    return ReadExchangedFiles(copy, fileCount, out.mFiles);
}

// The project folder becomes the current folder (a relative one is taken from the game folder;
// an empty one leaves the game folder) and g_ProjectFolder.
bool EnterProjectFolder(const std::string& folder) {
    if (!folder.empty() && !os::ChangeFolder(folder)) {
        std::fprintf(stderr, "kavori: the compiler's project folder %s cannot be opened\n", folder.c_str());
        return false;
    }
    std::string here = os::CurrentFolder();
    if (here.empty() || here.back() != '/') here += '/';
    g_ProjectFolder = EngineNameOfPath(here);
    return true;
}

}  // namespace

int RunCompilerBridge(void (*whileCompiling)()) {
    const std::string compilerPath = FindCompiler();
    auto guard = os::InstanceGuard::Acquire(kControlBlockName, kExchangeWaitMs);
    auto control = guard ? os::SharedMemory::Create(kControlBlockName, kControlBlockSize) : nullptr;
    if (!control) {
        ShowFailure(kExchangeFailed);
        return -1;
    }
    control->Store32(kExchangeVersionAt, kExchangeVersion);
    WriteExchangeFolder(control->Bytes(), GameFolderText());

    auto compiler = compilerPath.empty() ? nullptr : os::ChildProcess::Start(compilerPath, {"ks"}, HiddenVariables());
    if (!compiler) {
        control.reset();
        ShowFailure(kStartFailed);
        return 1;
    }
    Pause();
    if (whileCompiling != nullptr) whileCompiling();
    // A compiler that ends without its results has reported its own mistakes.
    if (!WaitForResults(*control, *compiler)) return 1;

    const int32_t fileCount = control->Load32(kExchangeFileCountAt);
    int32_t dataSize = control->Load32(kExchangeDataSizeAt);
    if (dataSize == 0) dataSize = kDataBlockDefaultSize;
    auto data = fileCount >= 0 && dataSize > 0 && dataSize <= kDataBlockLimit
                    ? os::SharedMemory::Create(kDataBlockName, static_cast<size_t>(dataSize))
                    : nullptr;
    if (!data) {
        ShowFailure(kExchangeFailed);
        return -1;
    }
    control->Store32(kExchangeReadyAt, 1);
    if (!WaitForEnd(*compiler)) return 1;

    Delivery delivery;
    const bool readable = ReadDelivery(*control, *data, fileCount, delivery);
    data.reset();
    control.reset();
    guard.reset();
    if (!readable) {
        ShowFailure(kExchangeFailed);
        return -1;
    }
    if (delivery.mResult != 1) return 1;
    if (!EnterProjectFolder(delivery.mProjectFolder)) return 1;
    for (ExchangedFile& file : delivery.mFiles) AddDeliveredFile(std::move(file.mName), std::move(file.mData));
    return 0;
}
