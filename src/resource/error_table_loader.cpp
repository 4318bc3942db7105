/*
 * Passes the whole file on to SetErrorTableFromFile; ReadDataFile has already reported its own
 * failures, so only a rejected table is reported here.
 */
#include "resource/error_table_loader.h"

#include <utility>
#include <vector>

#include "core/error_report.h"
#include "resource/data_file.h"

int LoadErrorTable() {
    constexpr const char* kName = "ksbin\\kse.kbn";
    std::vector<uint8_t> file;
    if (ReadDataFile(kName, file) != 0) return -1;
    if (!SetErrorTableFromFile(std::move(file))) {
        ReportErrorF(901040, true, {kName});
        return -1;
    }
    return 0;
}
