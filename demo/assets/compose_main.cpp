// demo_compose: writes the demo's sounds into a folder.
//   demo_compose OUT_DIR
// The sounds are the same on every run; nothing here reads outside data.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "music.h"
#include "wave_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_compose OUT_DIR\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder / "bgm", ec);
    std::filesystem::create_directories(folder / "se", ec);
    bool ok = !ec && WriteWave(ComposeTune(), kSoundRate, (folder / "bgm" / "stardust.wav").string()) &&
              WriteWave(ComposeChime(), kSoundRate, (folder / "se" / "chime.wav").string());
    if (!ok) std::fprintf(stderr, "demo_compose: cannot write the sounds into %s\n", folder.string().c_str());
    return ok ? 0 : 1;
}
