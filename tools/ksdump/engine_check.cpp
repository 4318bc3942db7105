/*
 * Runs compiled data through the engine's own loaders and collects the errors they report.
 * ReadCompiledFolder gathers loose files into a CompiledData, and CheckWithEngine loads such a set
 * and gives the verdict. The loaders work on state shared by the whole process, so it is reset
 * before each run, and the loaded data remains there afterwards.
 */
#include "engine_check.h"

#include <cstdint>
#include <cstring>

#include "common/cp932.h"
#include "common/kbn_layout.h"
#include "config/compiled_config.h"
#include "config/state.h"
#include "core/error_report.h"
#include "platform/os/file.h"
#include "platform/os/folder_listing.h"
#include "platform/os/paths.h"
#include "platform/ui/message_box.h"
#include "script/command_table.h"
#include "script/label_index.h"
#include "script/script_image.h"
#include "script/script_set.h"
#include "script/state.h"
#include "script/variable_file.h"

namespace ksdump {

namespace {

std::vector<uint8_t> FileBytes(const CompiledData& data, const std::string& name) {
    const CompiledFile* file = data.Find(name);
    return file ? file->mBytes : std::vector<uint8_t>();
}

// Each step is one loader; a missing file is a loader's own report of a damaged file.
bool RunLoaders(const CompiledData& data) {
    // This step returns only success or failure, so the report is made here.
    if (!SetErrorTableFromFile(FileBytes(data, kbn::kErrorTableName))) {
        ReportErrorF(901040, true, {kbn::kErrorTableName});
        return false;
    }
    if (ParseCommandTable(FileBytes(data, kbn::kCommandTableName)) != 0) return false;
    if (ParseScriptSetFile(FileBytes(data, kbn::kScriptSetName)) != 0) return false;
    if (ParseScriptList(FileBytes(data, kbn::kScriptListName)) != 0) return false;
    // The start-up values are computed only when the variable file has been parsed; the || skips
    // InitVariables otherwise.
    if (ParseVariableFile(FileBytes(data, kbn::kVariableFileName)) != 0 || InitVariables(-1) != 0) return false;
    if (ParseLabelFile(FileBytes(data, kbn::kLabelFileName)) != 0) return false;
    if (FindLabel(kbn::kSystemStartLabel, std::strlen(kbn::kSystemStartLabel)) < 0) {
        ReportErrorF(901040, true, {kbn::kLabelFileName});
        return false;
    }
    if (ApplyCompiledConfig(FileBytes(data, kbn::kConfigName)) != 0) return false;
    // The count and the file names are asked for after ParseScriptList has succeeded, so this loop
    // has to stay behind it.
    for (uint32_t n = 0; n < ScriptCount(); ++n) {
        std::string name = ScriptFileName(n);
        if (!data.Find(name)) {
            ReportErrorF(104060, true, {name});
            return false;
        }
        // Success is 1 here, unlike the 0 of the parsers above.
        if (BuildScriptImage(n, FileBytes(data, name)) != 1) return false;
    }
    return true;
}

}  // namespace

bool CheckWithEngine(const CompiledData& data, std::vector<EngineReport>& reports) {
    // Comes before the loaders so that an error they report does not wait on a message box.
    ui::SetHeadless(true);
    ResetScriptState();
    ResetConfigState();
    ResetErrorReportState();
    bool ok = RunLoaders(data);
    reports.clear();
    for (const ErrorReportRecord& record : ReportedErrors()) reports.push_back({record.mNumber, Cp932ToUtf8(record.mText)});
    // A loader can report something and still succeed, so the list must be empty as well.
    return ok && reports.empty();
}

bool ReadCompiledFolder(const std::string& gameDir, CompiledData& out, std::string& error) {
    const std::string folder = os::JoinPath(gameDir, "ksbin");
    std::vector<os::FolderEntry> entries;
    const int listed = os::ListFolder(folder, entries);
    for (const os::FolderEntry& entry : entries) {
        CompiledFile file;
        if (entry.mKind != os::EntryKind::kFile) continue;
        // An unreadable file is left out, and CheckWithEngine then treats it as missing.
        if (os::ReadWholeFile(os::JoinPath(folder, entry.mName), SIZE_MAX, file.mBytes) != 0) continue;
        file.mName = "ksbin\\" + entry.mName;
        out.mFiles.push_back(std::move(file));
    }
    if (listed != 0 || out.mFiles.empty()) {
        error = "no compiled data in " + folder;
        return false;
    }
    return true;
}

}  // namespace ksdump
