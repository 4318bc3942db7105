// A stand-in for the optional add-on library of ENGINE_SERVICE 1001 and 1002 (librivir.so in
// the game folder): each call is written as a line to rivir_calls.txt in the current folder,
// the game folder, so a test can see that and how the engine called it.

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

void Note(const std::string& line) {
    std::FILE* f = std::fopen("rivir_calls.txt", "a");
    if (f == nullptr) return;
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t ordinal_2(int32_t a, int32_t b) {
    Note("2 " + std::to_string(a) + " " + std::to_string(b));
    return 0;
}

extern "C" __attribute__((visibility("default"))) int32_t ordinal_3() {
    Note("3");
    return 0;
}
