#pragma once
// The comma-separated text scanner of CSV_READ: every comma outside quotes ends a field, the
// last field of a line only counts when the line holds a comma, and an empty or blank line is
// one empty field. Quotes (double and single) only protect commas; they stay in the text.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct CsvField {
    size_t mOffset = 0;
    size_t mLength = 0;
};

// The fields of `text` in order. A line end is CR LF, CR or LF; the last line counts only when
// it ends with one (CSV_READ appends CR LF to the file first).
std::vector<CsvField> ScanCsvFields(std::span<const uint8_t> text);
