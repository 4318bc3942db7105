/*
 * Builds one output file from an engine executable, a small block and a pack archive, in that
 * order. BundleCommand reads and checks every input before it opens the output, patches the
 * in-memory copy of the engine with the place where the block begins, and writes the parts through
 * OutputFile, which replaces the destination only on Commit.
 */
#include <cstring>

#include "common/byte_reader.h"
#include "input_file.h"
#include "kpf_commands.h"
#include "output_file.h"
#include "platform/os/executable.h"
#include "platform/os/file.h"
#include "resource/pack_format.h"

namespace {

// The block between the engine and the pack: "KSER", the pack's offset from the block start,
// the preview's size, 4 unused bytes, then the preview bitmap.
constexpr uint8_t kBlockMagic[4] = {'K', 'S', 'E', 'R'};
// Without a preview the pack starts 16 bytes into the block; with a preview of 1000 bytes it
// starts at 1016.
constexpr size_t kBlockHeaderSize = 16;

// A screen-saver preview is a whole Windows bitmap: file header, 40-byte info header, 24 bits
// per pixel.
bool CheckPreview(const std::string& path, const std::vector<uint8_t>& bmp, std::string& error) {
    uint32_t infoSize = 0;
    uint16_t bits = 0;
    // 54 bytes are the 14-byte file header plus the 40-byte info header, whose size field stands
    // at offset 14 and bit depth at 28. The size test comes first so that a short file is not
    // indexed.
    bool ok = bmp.size() >= 54 && bmp[0] == 'B' && bmp[1] == 'M' && ReadLe32At(bmp, 14, infoSize) &&
              infoSize == 40 && ReadLe16At(bmp, 28, bits) && bits == 24;
    if (!ok) error = "'" + path + "' is not a 24-bit BMP file";
    return ok;
}

}  // namespace

int BundleCommand(const Arguments& args) {
    std::string engine, out, pack, preview;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pack" || args[i] == "--preview") {
            if (i + 1 == args.size()) return Fail(args[i] + " needs a file", 2);
            (args[i] == "--pack" ? pack : preview) = args[i + 1];
            ++i;
        } else if (args[i].starts_with("--")) {
            return Fail("unknown option " + args[i] + " (see kpf --help)", 2);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2 || pack.empty())
        return Fail("usage: kpf bundle ENGINE OUT --pack FILE.kpf [--preview BMP]", 2);
    engine = positional[0];
    out = positional[1];

    std::string error;
    std::vector<uint8_t> image, packBytes, previewBytes;
    if (!ReadWholeFile(engine, image, error) || !ReadWholeFile(pack, packBytes, error)) return Fail(error);
    if (!preview.empty() && (!ReadWholeFile(preview, previewBytes, error) || !CheckPreview(preview, previewBytes, error)))
        return Fail(error);
    PackHeader header;
    if (!ParsePackHeader(packBytes, header)) return Fail("'" + pack + "' is not a pack archive");
    if (image.size() > UINT32_MAX - kBlockHeaderSize - previewBytes.size())
        return Fail("'" + engine + "' is too large for the appended-data offset");
    uint32_t engineSize = static_cast<uint32_t>(image.size());
    // The block starts right where the engine ends, so the size is taken first and the patch goes
    // in before the image is written. The engine file itself is not changed.
    if (!os::PatchAppendedOffset(image, engineSize))
        return Fail("'" + engine + "' is not a kavori engine (it holds no resource block)");

    uint8_t block[kBlockHeaderSize] = {};
    std::memcpy(block, kBlockMagic, sizeof kBlockMagic);
    StoreLe32(block + 4, static_cast<uint32_t>(kBlockHeaderSize + previewBytes.size()));
    StoreLe32(block + 8, static_cast<uint32_t>(previewBytes.size()));

    // The bundle takes over the engine's permission bits so that it stays executable; 0755 serves
    // when the status gives no existing file.
    os::FileStatus engineStatus = os::StatPath(engine);
    unsigned mode = engineStatus.mExists ? engineStatus.mMode : 0755;
    OutputFile file;
    if (!file.Open(out, error)) return Fail(error);
    // The order must match the offsets stored above. A missing preview adds no bytes.
    bool written = file.Write(image, error) && file.Write(block, error) && file.Write(previewBytes, error) &&
                   file.Write(packBytes, error);
    if (!written || !file.Commit(mode, error)) return Fail(error);
    return 0;
}
