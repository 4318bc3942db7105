/*
 * Records live in g_DeliveredFiles: a lookup stores the index of its match in the FileRef, and the
 * read later copies the bytes at that index, so the lookup has to come first.
 */
#include "resource/delivered_files.h"

#include <new>
#include <utility>

#include "common/sjis.h"
#include "core/error_report.h"
#include "resource/state.h"

bool FindDeliveredFile(FileRef& ref, std::string_view name) {
    for (size_t i = 0; i < g_DeliveredFiles.size(); ++i) {
        if (!SjisEqualNoCase(g_DeliveredFiles[i].mName, name)) continue;
        ref.mKind = kFileKindDelivered;
        ref.mRecord = static_cast<int32_t>(i);
        return true;
    }
    return false;
}

int ReadDeliveredFile(FileRef& ref, std::string_view name) {
    try {
        ref.mData = g_DeliveredFiles.at(static_cast<size_t>(ref.mRecord)).mData;
    } catch (const std::bad_alloc&) {
        ReportErrorF(104030, true, {name});
        return -3;
    }
    ref.mSize = static_cast<int32_t>(ref.mData.size());
    return 0;
}

// A name added twice keeps both records, and lookups go on answering with the earlier one.
void AddDeliveredFile(std::string name, std::vector<uint8_t> data) {
    g_DeliveredFiles.push_back({std::move(name), std::move(data)});
}
