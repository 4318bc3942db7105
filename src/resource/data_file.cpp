/*
 * Chains lookup, read and hand-over; `out` is replaced by a move only after both earlier steps
 * have succeeded.
 */
#include "resource/data_file.h"

#include <utility>

#include "resource/file_sources.h"

int ReadDataFile(std::string_view name, std::vector<uint8_t>& out) {
    FileRef ref;
    int found = LocateFile(ref, name, false);
    if (found <= 0) {
        ReportLocateFailure(found, name);
        return -1;
    }
    if (ReadLocatedFile(ref, name) != 0) return -1;
    out = std::move(ref.mData);
    return 0;
}
