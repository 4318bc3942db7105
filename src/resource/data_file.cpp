#include "resource/data_file.h"

#include <cstdio>
#include <string>

#include "shell/core/error_report.h"

// Loose files only, relative to the current folder; the pack archives join in with the
// resource sources.
int ReadDataFile(std::string_view name, std::vector<uint8_t>& out) {
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        ReportErrorF(104060, true, {name});
        return -1;
    }
    out.clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        ReportErrorF(104010, true, {name});
        return -3;
    }
    return 0;
}
