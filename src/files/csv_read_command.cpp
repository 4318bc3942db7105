#include "files/csv_read_command.h"

#include <string>
#include <vector>

#include "core/error_report.h"
#include "files/csv_scanner.h"
#include "files/target_kind.h"
#include "resource/file_names.h"
#include "resource/file_sources.h"
#include "script/argument_fetch.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlot = 8;

enum : uint32_t {
    kFile = 0,
    kCount = 1,
    kRead = 2,
    kTarget = 3,
};

// The file's bytes; false after the lookup or the read was reported.
bool ReadCsvFile(const std::string& name, std::vector<uint8_t>& bytes) {
    FileRef ref;
    const int kind = LocateFile(ref, name, false);
    if (kind <= 0) {
        ReportLocateFailure(kind, name);
        return false;
    }
    if (ReadLocatedFile(ref, name) != 0) return false;
    bytes = std::move(ref.mData);
    return true;
}

// Each field into the next element of the string target; the elements past its end are
// left out, as every write outside a variable is.
int8_t StoreFields(std::vector<uint8_t> bytes, const ArgumentTarget& target) {
    bytes.push_back('\r');
    bytes.push_back('\n');
    const std::vector<CsvField> fields = ScanCsvFields(bytes);
    if (fields.empty()) return 0;
    if (!TargetTakes(target, true)) return -1;
    for (size_t i = 0; i < fields.size(); ++i) {
        const char* text = reinterpret_cast<const char*>(bytes.data()) + fields[i].mOffset;
        WriteString(target.mVariable, target.mElement + static_cast<int64_t>(i), text, fields[i].mLength);
    }
    return 0;
}

}  // namespace

int8_t CsvReadCommand() {
    if (FetchArguments(kSlot) != 0) return -1;
    const bool read = ArgGiven(kRead) != 0, count = ArgGiven(kCount) != 0;
    if (!read && !count) return 0;
    const std::string name = NormaliseFileName(ArgString(kFile));
    const ArgumentTarget target = ArgTarget(kTarget);
    std::vector<uint8_t> bytes;
    if (!ReadCsvFile(name, bytes)) return -1;
    if (ArgGiven(kTarget) == 0) return 0;
    if (read && StoreFields(bytes, target) != 0) return -1;
    if (count) {
        // The count scans the file as it is: a last line without a line end adds nothing.
        if (!TargetTakes(target, false)) return -1;
        WriteInt(target.mVariable, target.mElement, 1 + static_cast<int64_t>(ScanCsvFields(bytes).size()));
    }
    return 0;
}
