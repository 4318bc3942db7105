#include "config/game_name.h"

#include "common/sjis.h"

namespace {

constexpr size_t kNameLimit = 64;

bool Refused(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

bool Trimmed(char c) { return c == ' ' || c == '.'; }

}  // namespace

std::string TitleAsFileName(std::string_view titleSjis) {
    std::string name;
    for (size_t i = 0; i < titleSjis.size();) {
        size_t n = SjisCharLength(titleSjis, i);
        if (n == 1 && Refused(titleSjis[i])) {
            name += ' ';
        } else {
            name.append(titleSjis.substr(i, n));
        }
        i += n;
    }
    size_t begin = 0;
    while (begin < name.size() && Trimmed(name[begin])) ++begin;
    name.erase(0, begin);
    name.resize(SjisCutLength(name, kNameLimit));
    // The last byte of a two-byte character may be a blank's or a dot's value; only one-byte
    // characters are trimmed from the end.
    while (!name.empty() && Trimmed(name.back()) && SjisCutLength(name, name.size() - 1) == name.size() - 1)
        name.pop_back();
    return name.empty() ? std::string("game") : name;
}
