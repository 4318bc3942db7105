// The CSV scanner over whole texts: which fields a line gives, what stays in a field, and the
// count the count mode derives from the same scan.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/csv_scanner.h"

namespace {

// Runs the scanner over a complete text held in memory and compares the fields with a list. The
// scanner gives offsets and lengths into the bytes, not copies, so Fields cuts them back out of
// the text it was given. The second test uses only the number of fields, which the count mode
// builds on.
std::vector<std::string> Fields(const std::string& text) {
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    std::vector<std::string> out;
    for (const CsvField& f : ScanCsvFields(bytes)) out.push_back(text.substr(f.mOffset, f.mLength));
    return out;
}

TEST(CsvScanner, FieldsOfLines) {
    struct Case {
        const char* mName;
        std::string mText;
        std::vector<std::string> mFields;
    };
    // A comma stores the field before it, and a line end stores the last field only if the line
    // had a separating comma or was blank. So "a,b" without its line end gives just "a", and in
    // "x,y", "", "abc", "1,2" the third line adds nothing. An open single quote hides the line end
    // as well as the commas.
    const Case cases[] = {
        {"commas end fields, the line end the last", "a,b,c\r\n", {"a", "b", "c"}},
        {"a line without a comma stores nothing", "abc\r\n", {}},
        {"an empty line is one empty field", "\r\n", {""}},
        {"a blank line too", "  \t\r\n", {""}},
        {"a trailing comma leaves an empty last field", "a,\r\n", {"a", ""}},
        {"a leading comma an empty first one", ",a\r\n", {"", "a"}},
        {"double quotes keep commas and stay", "\"a, b\",c\r\n", {"\"a, b\"", "c"}},
        {"single quotes too", "'x,y',z\r\n", {"'x,y'", "z"}},
        {"leading blanks go, trailing ones stay", "  a  ,\tb \r\n", {"a  ", "b "}},
        {"LF and a lone CR end lines as CR LF does", "a,b\nc,d\re,f\r\n", {"a", "b", "c", "d", "e", "f"}},
        {"a line end closes an open double quote", "\"a,b\nc,d\r\n", {"c", "d"}},
        {"but not an open single quote", "'a\nb,c\n", {}},
        {"a last line without its end counts nothing", "a,b", {"a"}},
        {"lines follow one another", "x,y\r\n\r\nabc\r\n1,2\r\n", {"x", "y", "", "1", "2"}},
        // 0x82 0xA0 is a double-byte character; 0x83 0x5C ends with a backslash byte.
        {"double-byte characters are whole", "\x82\xA0,\x83\x5C\r\n", {"\x82\xA0", "\x83\x5C"}},
        {"a lead byte without trail keeps the comma after it", "\x82,b\r\n", {"\x82", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Fields(c.mText), c.mFields) << c.mName;
}

TEST(CsvScanner, CountIsOneMoreThanTheFieldsOfTheFileAsItIs) {
    struct Case {
        std::string mText;
        size_t mCount;
    };
    // "a,b,c" with its line end has 3 fields and counts 4; without it "c" is not stored, so the
    // count is 3. Even an empty text counts 1.
    const Case cases[] = {
        {"", 1}, {"a,b,c\r\n", 4}, {",", 2}, {"a,b,c", 3}, {"\r\n\r\n", 3}, {"abc", 1},
    };
    for (const Case& c : cases) {
        std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(c.mText.data()), c.mText.size());
        EXPECT_EQ(1 + ScanCsvFields(bytes).size(), c.mCount) << c.mText;
    }
}

}  // namespace
