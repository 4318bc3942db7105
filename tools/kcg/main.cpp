// kcg: writes the engine's own image files from PNG, JPEG or BMP pictures.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kcg_writer.h"
#include "output_file.h"
#include "picture_file.h"

namespace {

// Goes to stdout for --help and to stderr after wrong usage. The size limit, the default storage
// and the exit codes named here are set in the code, so a change there needs one here too.
constexpr const char* kHelp = R"(kcg - image files for the KAVORI engine

usage:
  kcg encode IN OUT.kcg [--store|--split]
      Writes the picture IN (PNG, JPEG, or BMP of 24 or 32 bits without compression) as a KCG
      file: 32-bit B, G, R, A pixels, top row first, with straight alpha, as the engine keeps
      them in memory, so that loading needs no conversion.
      --split   two zlib streams, the first half of the rows and the rest, which the engine
                inflates on two workers at once (the default)
      --store   the pixels as they are
      The image may be at most 8192 pixels wide and high.
  kcg --help
      Shows this text.

The output is written to a temporary file and renamed when complete. Exit codes: 0 success,
1 failure, 2 wrong usage.
)";

int Usage() {
    std::fputs(kHelp, stderr);
    return 2;
}

int Encode(const std::vector<std::string_view>& args) {
    KcgStorage storage = KcgStorage::kSplit;
    std::vector<std::string> paths;
    for (std::string_view arg : args) {
        // With both options given the last one wins, since each overwrites the choice: "--store
        // --split" gives two streams.
        if (arg == "--store") storage = KcgStorage::kStored;
        else if (arg == "--split") storage = KcgStorage::kSplit;
        else if (arg.starts_with("--")) return Usage();
        else paths.emplace_back(arg);
    }
    // Options may stand before, between or after the paths; what remains must be exactly the input
    // and the output, in that order.
    if (paths.size() != 2) return Usage();
    pictures::Picture picture;
    std::string error;
    if (!pictures::ReadPicture(paths[0], picture, error)) {
        std::fprintf(stderr, "kcg: %s\n", error.c_str());
        return 1;
    }
    const std::vector<uint8_t> file = EncodeKcg(picture.mBgra.data(), picture.mWidth, picture.mHeight, storage);
    OutputFile out;
    // The output is opened only once the image is encoded, and the && chain reaches Commit only
    // after a successful Open and Write. A failed step falls through to the shared message below.
    if (file.empty()) error = "cannot compress the image";
    else if (out.Open(paths[1], error) && out.Write(file, error) && out.Commit(0644, error))
        return 0;
    std::fprintf(stderr, "kcg: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    // A bare "encode" passes this test with no arguments left and ends in Usage through the path
    // count in Encode.
    if (args.empty() || args[0] != "encode") return Usage();
    return Encode({args.begin() + 1, args.end()});
}
