// kimageset: writes the engine's image set files (many frames of one picture) and shows what
// one holds.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frame_encoding.h"
#include "image_set_writer.h"
#include "output_file.h"
#include "set_listing.h"

namespace {

// The defaults, ranges and exit codes in this text repeat values from the code (EncodeOptions,
// SetHeader, Create), so both have to change together.
constexpr const char* kHelp = R"(kimageset - image set files for the KAVORI engine

usage:
  kimageset create OUT FRAME... [--alpha PICTURE]... [--opaque] [--values V1,V2,V3]
                   [--quality N]
      Writes the pictures FRAME... (PNG, JPEG, or BMP of 24 or 32 bits without compression)
      as the frames 0, 1, 2, ... of one image set, each as a JPEG stream. Frames may differ in
      size; a layer takes the size of the frame it shows.
      A frame's alpha data (a greyscale JPEG stream) come from:
        --alpha PICTURE  an alpha picture, its brightness the alpha (white opaque); give one
                         per frame, in the order of the frames, each of its frame's size
        otherwise        the frame picture's own alpha channel, when any frame picture has
                         transparent pixels (frames without any keep no alpha data and show
                         opaque)
      A set that holds alpha data has the alpha flag 1: the layer showing it has alpha.
      --opaque         no alpha data, whatever the pictures hold
      --values V1,V2,V3  the three numbers IMAGESET_GET reads (default 0,0,0)
      --quality N      the JPEG quality of the colour data, 1..100 (default 90); alpha data
                       are written at quality 100
  kimageset list FILE
      Shows the header and, per frame, its position, its colour and alpha data sizes and the
      size and components of both JPEG streams.
  kimageset --help
      Shows this text.

The layout and the scrambling of the data are described in docs/formats.md. The output is
written to a temporary file and renamed when complete. Exit codes: 0 success, 1 failure,
2 wrong usage.
)";

// Without a problem only the help is shown. The result is the exit code for wrong usage, so
// callers can return the call directly.
int Usage(const std::string& problem = {}) {
    if (!problem.empty()) std::fprintf(stderr, "kimageset: %s\n\n", problem.c_str());
    std::fputs(kHelp, stderr);
    return 2;
}

// "1,2,3": three integers.
bool ParseValues(std::string_view text, std::array<int32_t, 3>& values) {
    // strtoll needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    char* at = copy.data();
    for (size_t i = 0; i < 3; ++i) {
        char* end = nullptr;
        const long long value = std::strtoll(at, &end, 10);
        // end == at means no number was found. The long long leaves room to see values beyond
        // int32, and strtoll clamps still larger ones to its limits, which fail here too.
        if (end == at || value < INT32_MIN || value > INT32_MAX) return false;
        values[i] = static_cast<int32_t>(value);
        // Commas are required after the first two numbers: for "1,2,3" the scan restarts at "2,3"
        // and then at "3", while "1,2" fails here at its end.
        if (i < 2 && *end != ',') return false;
        at = end + (i < 2 ? 1 : 0);
    }
    // Anything left after the third number, as in "1,2,3,4", makes the text invalid.
    return *at == '\0';
}

// Parses the command line, then encodes, assembles and writes the set in that order, so the output
// is not opened until its full contents are in memory.
int Create(const std::vector<std::string_view>& args) {
    std::vector<std::string> paths, alphaPaths;
    kimageset::EncodeOptions options;
    kimageset::SetHeader header;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // An option that needs a value but stands last matches none of the value branches and
        // falls to the "--" branch, which reports it.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--alpha" && hasValue) {
            alphaPaths.emplace_back(args[++i]);
        } else if (arg == "--opaque") {
            options.mOpaque = true;
        } else if (arg == "--values" && hasValue) {
            if (!ParseValues(args[++i], header.mValues)) return Usage("--values takes three integers: V1,V2,V3");
        } else if (arg == "--quality" && hasValue) {
            // atoi gives 0 for text without a leading number, and the range check then turns it
            // down.
            const int quality = std::atoi(std::string(args[++i]).c_str());
            if (quality < 1 || quality > 100) return Usage("--quality takes 1..100");
            options.mColourQuality = quality;
        } else if (arg.starts_with("--")) {
            return Usage("unknown option or missing value: " + std::string(arg));
        } else {
            paths.emplace_back(arg);
        }
    }
    // The first path is the output, so two are the minimum; it is taken off below and the rest
    // become frames 0, 1, 2 and so on.
    if (paths.size() < 2) return Usage("create takes the output and at least one frame picture");
    const std::string out = paths.front();
    paths.erase(paths.begin());
    // EncodeFrames pairs the two lists by index, so their lengths must agree before it is called.
    if (!alphaPaths.empty() && alphaPaths.size() != paths.size())
        return Usage("give one --alpha picture per frame: " + std::to_string(paths.size()) + " frames, " +
                     std::to_string(alphaPaths.size()) + " alpha pictures");
    // EncodeFrames would let the alpha pictures win over mOpaque, so the contradiction is stopped
    // here.
    if (!alphaPaths.empty() && options.mOpaque) return Usage("--opaque and --alpha exclude each other");

    std::vector<kimageset::SetFrame> frames;
    std::string error;
    std::vector<uint8_t> file;
    if (!kimageset::EncodeFrames(paths, alphaPaths, options, frames, header, error)) {
        std::fprintf(stderr, "kimageset: %s\n", error.c_str());
        return 1;
    }
    if (!kimageset::BuildImageSetFile(frames, header, file)) {
        std::fprintf(stderr, "kimageset: %s: the frames add up to more than an image set holds (2 GB)\n", out.c_str());
        return 1;
    }
    OutputFile output;
    if (output.Open(out, error) && output.Write(file, error) && output.Commit(0644, error)) return 0;
    std::fprintf(stderr, "kimageset: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "create") return Create({args.begin() + 1, args.end()});
    // Exactly one file is accepted; any other number of arguments ends in Usage.
    if (args.size() == 2 && args[0] == "list") return kimageset::ListImageSet(std::string(args[1]));
    return Usage();
}
