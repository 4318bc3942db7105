// The input journal of --replay on arbitrary bytes: read whole or refused at a line, and every
// event read back is written as the same line that reads back as the same event.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "window/input/input_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<JournalEntry> entries;
    if (ParseJournal(std::string_view(reinterpret_cast<const char*>(data), size), entries) != 0) {
        if (!entries.empty()) std::abort();
        return 0;
    }
    for (const JournalEntry& entry : entries) {
        JournalEntry again;
        if (!ParseJournalLine(FormatJournalLine(entry), again) || FormatJournalLine(again) != FormatJournalLine(entry))
            std::abort();
    }
    return 0;
}
