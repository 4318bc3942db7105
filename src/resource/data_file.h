#pragma once
// Reading a compiled data file the way every loader of "ksbin\..." does: find the name in the
// resource sources, map a failed lookup to its report (104060 not found, 104010 unreadable,
// 901040 a pack archive that cannot be opened), read the whole file.

#include <cstdint>
#include <string_view>
#include <vector>

// 0 with the file's bytes in `out`; a negative value after the error has been reported.
int ReadDataFile(std::string_view name, std::vector<uint8_t>& out);
