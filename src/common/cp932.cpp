#include "common/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace {

// Stray continuation bytes and invalid leads count as 1, so the skip in Convert moves forward
// whatever byte it meets.
size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// A converter opened once per thread and direction: opening one reads the conversion tables,
// which took most of the time of a short text.
struct Converter {
    iconv_t mCd = kNoConverter;
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    Converter(const char* to, const char* from) : mCd(iconv_open(to, from)) {}
    ~Converter() {
        if (mCd != kNoConverter) iconv_close(mCd);
    }
};

iconv_t ConverterOf(bool fromUtf8) {
    thread_local Converter toUtf8("UTF-8", "CP932");
    thread_local Converter toCp932("CP932", "UTF-8");
    iconv_t cd = fromUtf8 ? toCp932.mCd : toUtf8.mCd;
    // A conversion left off in the middle of a character leaves nothing for the next one.
    if (cd != kNoConverter) iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return cd;
}

// Converts with iconv; on a byte it cannot convert it appends `replacement` and skips the
// offending character, or gives up when `replacement` is empty. ASCII is the same in both.
std::optional<std::string> Convert(std::string_view in, std::string_view replacement, bool fromUtf8) {
    bool ascii = true;
    for (char c : in) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(in);
    iconv_t cd = ConverterOf(fromUtf8);
    if (cd == kNoConverter) return std::nullopt;

    std::string out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[512];
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (rc != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        if (replacement.empty()) {
            ok = false;
            break;
        }
        out.append(replacement);
        size_t skip = fromUtf8 ? Utf8SequenceLength(static_cast<unsigned char>(*src)) : 1;
        if (errno == EINVAL || skip > srcLeft) skip = srcLeft;
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view sjis) {
    return Convert(sjis, "\xEF\xBF\xBD", false).value_or(std::string());
}

std::string Utf8ToCp932(std::string_view utf8) {
    return Convert(utf8, "?", true).value_or(std::string());
}

std::optional<std::string> Cp932ToUtf8Strict(std::string_view sjis) {
    return Convert(sjis, {}, false);
}

std::optional<std::string> Utf8ToCp932Strict(std::string_view utf8) {
    return Convert(utf8, {}, true);
}
