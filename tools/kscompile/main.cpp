// kscompile: the script compiler of a development folder. The engine starts it with "ks" in the
// game folder; it assembles the sources the project file lists and hands every compiled data
// file to the engine in memory, so the game runs from its sources at every start.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/compiler_exchange.h"
#include "common/cp932.h"
#include "engine_exchange.h"
#include "ksasm/source_files.h"
#include "platform/os/environment.h"
#include "platform/os/paths.h"
#include "platform/ui/message_box.h"
#include "platform/video/video.h"
#include "text/dialog_text_painter.h"

namespace {

constexpr const char kUsage[] =
    "usage: kscompile ks\n"
    "       kscompile --check [FOLDER]\n"
    "\n"
    "The compiler of a development folder. A folder that holds a ksasm project file,\n"
    "project.ksp (the sources, one path per line, in the order of their script numbers), and no\n"
    "compiled data in a pack is compiled at every start: kavori --game FOLDER starts\n"
    "kscompile ks there, which assembles the sources and hands the compiled data to the engine\n"
    "in memory. A mistake is shown as FILE:LINE: MESSAGE on standard error and, on a desktop,\n"
    "in a message box; the engine then stops.\n"
    "\n"
    "  ks              compile the project of the current folder for the engine that waits\n"
    "  --check FOLDER  compile the project of FOLDER (default: the current one) and only\n"
    "                  report its mistakes\n"
    "  --help          show this text\n"
    "\n"
    "Exit codes: 0 compiled, 1 a mistake or no engine took the data, 2 wrong usage.\n";

constexpr size_t kShownMistakes = 20;

// The compiled data of the project in `folder`, or the mistakes.
bool CompileProject(const std::filesystem::path& folder, std::vector<ExchangedFile>& files,
                    std::vector<std::string>& mistakes) {
    std::vector<std::filesystem::path> paths;
    if (!ksasm::ReadProjectFile(folder / kKsasmProjectFile, paths, mistakes)) return false;
    std::vector<ksasm::SourceFile> sources;
    std::string error;
    if (!ksasm::ReadSourceFiles(paths, folder, true, sources, error)) {
        mistakes.push_back(error);
        return false;
    }
    kbnwrite::CompiledData data;
    if (!ksasm::Assemble(sources, ksasm::ReadInclude, data, mistakes)) return false;
    for (kbnwrite::CompiledFile& file : data.mFiles) files.push_back({std::move(file.mName), std::move(file.mBytes)});
    return true;
}

bool DesktopPresent() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const std::optional<std::string> value = os::EnvironmentValue(variable);
        if (value && !value->empty()) return true;
    }
    return false;
}

// Every mistake on standard error; the first ones in a message box as well when a desktop is
// there to show it (the engine starts its compiler without one when it runs headless). The box
// is the engine's own, drawn by the dialog kit in the engine's glyphs.
void ShowMistakes(const std::vector<std::string>& mistakes) {
    for (const std::string& mistake : mistakes) std::fprintf(stderr, "%s\n", mistake.c_str());
    if (!DesktopPresent() || !video::Init({})) return;
    InstallDialogTextPainter();
    std::string text;
    for (size_t i = 0; i < mistakes.size() && i < kShownMistakes; ++i) text += (i > 0 ? "\n" : "") + mistakes[i];
    if (mistakes.size() > kShownMistakes)
        text += "\n(" + std::to_string(mistakes.size() - kShownMistakes) + " more on standard error)";
    ui::MessageBox(Utf8ToCp932("kscompile: スクリプトの誤り"), Utf8ToCp932(text), ui::kMbOk | ui::kMbIconError);
    video::Shutdown();
}

std::string CurrentFolder() {
    std::string folder = os::CurrentFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

int CompileForEngine() {
    std::unique_ptr<kscompile::EngineExchange> exchange = kscompile::EngineExchange::Open();
    if (!exchange) {
        std::fputs("kscompile: no engine waits for compiled data; start the game with kavori --game FOLDER\n", stderr);
        return 1;
    }
    std::vector<ExchangedFile> files;
    std::vector<std::string> mistakes;
    if (!CompileProject(".", files, mistakes)) {
        ShowMistakes(mistakes);
        exchange->Decline();
        return 1;
    }
    std::string folder = CurrentFolder();
    if (folder.size() >= kExchangeFolderField) folder.clear();
    std::string error;
    if (!exchange->Deliver(files, folder, error)) {
        std::fprintf(stderr, "kscompile: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int Check(const std::filesystem::path& folder) {
    std::vector<ExchangedFile> files;
    std::vector<std::string> mistakes;
    if (CompileProject(folder, files, mistakes)) return 0;
    for (const std::string& mistake : mistakes) std::fprintf(stderr, "%s\n", mistake.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "ks") return CompileForEngine();
    if (!args.empty() && args.size() <= 2 && args[0] == "--check")
        return Check(args.size() == 2 ? std::filesystem::path(args[1]) : std::filesystem::path("."));
    std::fputs(kUsage, stderr);
    return 2;
}
