// The formatter behind every report text. Table texts come from a data file, so a placeholder
// can only ever take one of the arguments the engine passed, by kind; "%n" and other
// conversions that could write memory or read what was not passed do not exist here.

#include <algorithm>
#include <string>

#include "common/sjis.h"
#include "core/error_report.h"

namespace {

// A width or precision of -1 means "not given", which is not the same as 0: the integer 0 prints
// as "0" without a precision and as nothing with precision 0.
struct Placeholder {
    std::string mFlags;
    int mWidth = -1;
    int mPrecision = -1;
    char mConversion = 0;
};

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a placeholder after its "%"; `pos` ends past it. False when the text is no placeholder.
bool ParsePlaceholder(std::string_view format, size_t& pos, Placeholder& placeholder) {
    // The scan runs on a copy, so a refused placeholder leaves `pos` where it was.
    size_t p = pos;
    while (p < format.size() && IsFlag(format[p])) placeholder.mFlags += format[p++];
    // The cap of 512 is applied after each digit, so a long run of digits cannot overflow: 9999
    // goes 9, 99, 512, 512. The precision below is capped the same way.
    if (p < format.size() && IsDigit(format[p])) {
        placeholder.mWidth = 0;
        while (p < format.size() && IsDigit(format[p])) placeholder.mWidth = std::min(placeholder.mWidth * 10 + (format[p++] - '0'), 512);
    }
    if (p < format.size() && format[p] == '.') {
        ++p;
        // A dot without digits counts as precision 0, as in printf.
        placeholder.mPrecision = 0;
        while (p < format.size() && IsDigit(format[p]))
            placeholder.mPrecision = std::min(placeholder.mPrecision * 10 + (format[p++] - '0'), 512);
    }
    // Length modifiers change nothing here: every integer argument is 64-bit already.
    while (p < format.size() && (format[p] == 'h' || format[p] == 'l' || format[p] == 'L' || format[p] == 'z' ||
                                 format[p] == 'j' || format[p] == 't' || format[p] == 'q'))
        ++p;
    // The Windows prefix is skipped like the other length modifiers, so "%I64d" reads as "%d".
    if (p + 2 < format.size() && format.substr(p, 3) == "I64") p += 3;
    // The text ended before a conversion letter, as in "%" or "%-5" at the very end.
    if (p >= format.size()) return false;
    char c = format[p];
    switch (c) {
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c': case 's': case 'S':
            placeholder.mConversion = c;
            pos = p + 1;
            return true;
        default:
            return false;
    }
}

std::string Digits(uint64_t value, unsigned base, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    // The body runs before the test so that 0 gives "0" and not an empty string.
    do {
        out.insert(out.begin(), digits[value % base]);
        value /= base;
    } while (value != 0);
    return out;
}

bool HasFlag(const Placeholder& placeholder, char flag) { return placeholder.mFlags.find(flag) != std::string::npos; }

// printf's integer forms, written out so that the format never comes from a data file.
std::string FormatInteger(const Placeholder& placeholder, int64_t value) {
    if (placeholder.mConversion == 'c') return std::string(1, static_cast<char>(value));
    std::string sign, prefix, digits;
    // Only the default branch (d and i) has a sign. The others show the 64-bit pattern, so -1
    // under "%x" is sixteen f's, not eight.
    switch (placeholder.mConversion) {
        case 'u': digits = Digits(static_cast<uint64_t>(value), 10, false); break;
        case 'x': digits = Digits(static_cast<uint64_t>(value), 16, false); prefix = HasFlag(placeholder, '#') && value ? "0x" : ""; break;
        case 'X': digits = Digits(static_cast<uint64_t>(value), 16, true); prefix = HasFlag(placeholder, '#') && value ? "0X" : ""; break;
        case 'o': digits = Digits(static_cast<uint64_t>(value), 8, false); prefix = HasFlag(placeholder, '#') ? "0" : ""; break;
        default: {
            // The negation is done unsigned because the lowest int64_t has no positive counterpart
            // and negating it signed would overflow.
            uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
            digits = Digits(magnitude, 10, false);
            sign = value < 0 ? "-" : HasFlag(placeholder, '+') ? "+" : HasFlag(placeholder, ' ') ? " " : "";
            break;
        }
    }
    // For integers the precision is the least number of digits, sign and prefix not counted:
    // "%.3d" turns -7 into "-007".
    if (placeholder.mPrecision >= 0 && digits.size() < static_cast<size_t>(placeholder.mPrecision))
        digits.insert(0, static_cast<size_t>(placeholder.mPrecision) - digits.size(), '0');
    if (placeholder.mPrecision == 0 && value == 0) digits.clear();
    size_t length = sign.size() + prefix.size() + digits.size();
    size_t width = placeholder.mWidth > 0 ? static_cast<size_t>(placeholder.mWidth) : 0;
    if (length >= width) return sign + prefix + digits;
    size_t pad = width - length;
    if (HasFlag(placeholder, '-')) return sign + prefix + digits + std::string(pad, ' ');
    // The zeros go between sign and digits, so "%05d" turns -42 into "-0042". A '-' flag has
    // already returned above, and a given precision turns zero padding off.
    if (HasFlag(placeholder, '0') && placeholder.mPrecision < 0) return sign + prefix + std::string(pad, '0') + digits;
    return std::string(pad, ' ') + sign + prefix + digits;
}

std::string FormatText(const Placeholder& placeholder, std::string_view text) {
    // For text the precision is a greatest length in bytes, and the cut comes before the padding:
    // "%5.2s" of "abc" gives three spaces and "ab".
    if (placeholder.mPrecision >= 0) text = text.substr(0, SjisCutLength(text, static_cast<size_t>(placeholder.mPrecision)));
    std::string out(text);
    if (placeholder.mWidth > 0 && out.size() < static_cast<size_t>(placeholder.mWidth)) {
        std::string pad(static_cast<size_t>(placeholder.mWidth) - out.size(), ' ');
        out = HasFlag(placeholder, '-') ? out + pad : pad + out;
    }
    return out;
}

}  // namespace

// Walks the format once and gives each valid placeholder the next argument in order; arguments
// left over are ignored.
std::string FormatReportText(std::string_view format, ReportArgs args, size_t limit) {
    std::string out;
    auto next = args.begin();
    // The loop ends once the output passes the limit. The last piece added may overshoot it, which
    // the cut at the end takes back.
    for (size_t i = 0; i < format.size() && out.size() <= limit;) {
        char c = format[i];
        if (c != '%') {
            size_t n = SjisCharLength(format, i);
            out.append(format.substr(i, n));
            i += n;
            continue;
        }
        // This has to be tested before a placeholder is parsed; otherwise the second '%' of "%%d"
        // would begin a "%d" and use up an argument.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        size_t pos = i + 1;
        Placeholder placeholder;
        if (!ParsePlaceholder(format, pos, placeholder)) {
            // Only the '%' is copied and the scan goes on right after it, so "%n" comes out as
            // "%n" and no argument is consumed.
            out += '%';
            ++i;
            continue;
        }
        i = pos;
        if (next == args.end()) continue;  // a placeholder without an argument stays empty
        const ReportArg& arg = *next++;
        // The argument's own kind decides how it is read, not the letter: a text under "%d" is
        // printed as text, and an integer under "%s" as its decimal digits.
        bool wantsText = placeholder.mConversion == 's' || placeholder.mConversion == 'S';
        // The string made by to_string lives until the end of the statement, and FormatText
        // returns a copy, so the view does not outlast it.
        if (wantsText)
            out += FormatText(placeholder, arg.mIsText ? arg.mText : std::string_view(std::to_string(arg.mInt)));
        else if (arg.mIsText)
            out += FormatText(placeholder, arg.mText);
        else
            out += FormatInteger(placeholder, arg.mInt);
    }
    out.resize(SjisCutLength(out, limit));
    return out;
}
