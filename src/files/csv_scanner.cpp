/*
 * Cuts the text into offset and length pairs in one pass, copying nothing, so the caller needs the
 * same bytes to read the fields. A few flags carry what the current line has shown so far, and a
 * line end settles which fields it still owes.
 */
#include "files/csv_scanner.h"

#include "common/sjis.h"

std::vector<CsvField> ScanCsvFields(std::span<const uint8_t> text) {
    std::vector<CsvField> fields;
    size_t start = 0;
    bool fieldPending = false;
    bool lineEmpty = true;
    bool contentStarted = false;
    bool doubleQuoted = false;
    bool singleQuoted = false;
    auto store = [&](size_t end) { fields.push_back({start, end - start}); };
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t c = text[i];
        if (c == ',' && !doubleQuoted && !singleQuoted) {
            store(i);
            start = i + 1;
            fieldPending = true;
            contentStarted = false;
            lineEmpty = false;
            ++i;
        } else if (c == '\r' || c == '\n') {
            // For `a,b` the comma stored the first field and left one pending, which is stored
            // here; a line of `a` alone has nothing pending and is not empty, so it adds no field.
            if (fieldPending) store(i);
            if (lineEmpty) fields.push_back({i, 0});
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
            fieldPending = false;
            contentStarted = false;
            doubleQuoted = false;
            lineEmpty = true;
        } else if (c == '"') {
            doubleQuoted = !doubleQuoted;
            ++i;
        } else if (c == '\'') {
            singleQuoted = !singleQuoted;
            ++i;
        } else if ((c == ' ' || c == '\t') && !contentStarted) {
            // Blanks before the content move the start forward; blanks after it stay in the field.
            start = i + 1;
            ++i;
        } else {
            contentStarted = true;
            lineEmpty = false;
            // A double-byte character is taken whole; a lead byte without a valid trail byte
            // (a damaged file) does not swallow the comma or line end after it.
            i += IsSjisLeadByte(c) && i + 1 < text.size() && text[i + 1] >= 0x40 ? 2 : 1;
        }
    }
    return fields;
}
