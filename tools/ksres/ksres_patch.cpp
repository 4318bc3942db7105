// ksres-patch FILE: sets the KS_RES value of an engine executable to the file's own size, so
// that a plain build carries no appended data. The build runs it on `kavori` after linking.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/os/executable.h"
#include "platform/os/file.h"

namespace {

int Usage(std::FILE* out, int code) {
    std::fputs("usage: ksres-patch FILE\n"
               "Sets KS_RES (the offset of appended game data) inside the engine executable FILE\n"
               "to FILE's size, so the executable carries no appended data.\n",
               out);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) return Usage(stdout, 0);
    if (argc != 2) return Usage(stderr, 2);
    const char* path = argv[1];
    os::File file;
    if (file.Open(path, os::File::Access::kUpdate) != 0) {
        std::fprintf(stderr, "ksres-patch: cannot open %s\n", path);
        return 1;
    }
    const uint64_t size = static_cast<uint64_t>(file.Status().mSize);
    if (size > std::numeric_limits<uint32_t>::max()) {
        std::fprintf(stderr, "ksres-patch: %s is larger than 4 GiB\n", path);
        return 1;
    }
    std::vector<uint8_t> image(static_cast<size_t>(size));
    if (file.ReadAt(0, image) != 0) {
        std::fprintf(stderr, "ksres-patch: cannot read %s\n", path);
        return 1;
    }
    if (!os::PatchAppendedOffset(image, static_cast<uint32_t>(image.size()))) {
        std::fprintf(stderr, "ksres-patch: %s holds no resource block\n", path);
        return 1;
    }
    // Same size, written over the old bytes, so the file keeps its mode and its inode.
    if (file.WriteAt(0, image) != 0 || file.Close() != 0) {
        std::fprintf(stderr, "ksres-patch: cannot write %s\n", path);
        return 1;
    }
    return 0;
}
