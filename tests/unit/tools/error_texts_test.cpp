/*
 * Checks the assembler's table of numbered error texts against the arguments that go with each
 * number. Placeholders reduces a printf text to its sequence of argument kinds, and the test
 * compares that sequence with a hand-written map. It then checks that the built CP932 table keeps
 * the order and wording of the UTF-8 sources.
 */
#include "ksasm/error_texts.h"

#include <gtest/gtest.h>

#include <map>

#include "common/cp932.h"

using namespace kbnwrite;
using namespace ksasm;

namespace {

// The placeholder kinds of a printf text in order: "s" for %s, "d" for %d.
std::string Placeholders(std::string_view text) {
    std::string kinds;
    // Stopping one short of the end keeps the read after a percent sign inside the text.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        // Moving on here consumes both characters, so the second sign of an escaped pair does not
        // start a placeholder: "%%d" gives an empty result, not "d".
        char c = text[++i];
        if (c == 's' || c == 'd') {
            kinds += c;
        } else {
            EXPECT_EQ(c, '%') << text;
        }
    }
    return kinds;
}

}  // namespace

TEST(ErrorTexts, PlaceholdersFollowTheArgumentsTheEnginePasses) {
    // Every number that takes arguments, with their kinds in the order the engine passes them.
    const std::map<int32_t, std::string> arguments = {
        {100030, "ss"},  {100070, "s"},   {100080, "s"},    {100090, "s"},   {100091, "s"},   {100092, "s"},
        {100200, "s"},   {100210, "s"},   {100215, "s"},    {100220, "s"},   {100230, "s"},   {100240, "s"},
        {100242, "s"},   {100260, "ss"},  {100310, "sddsdd"}, {101000, "ssddd"}, {101010, "ssdd"}, {101020, "ssd"},
        {101030, "ssd"}, {101100, "d"},   {101210, "ssdd"}, {101220, "ssd"}, {101230, "ss"},  {101240, "dd"},
        {101250, "ss"},  {101281, "ss"},  {101282, "ss"},   {101283, "ss"},  {101284, "ss"},  {101291, "ss"},
        {101292, "s"},   {101293, "ss"},  {101295, "ss"},   {101296, "ss"},  {101297, "ss"},  {101298, "ss"},
        {101300, "sss"}, {101310, "ssd"}, {101320, "s"},    {101330, "ssd"}, {101400, "ss"},  {101420, "s"},
        {101450, "ss"},  {101600, "ssd"}, {102100, "sss"},  {102110, "ss"},  {102120, "ss"},  {102130, "ss"},
        {102140, "ssds"}, {102150, "ss"}, {102160, "ss"},   {102170, "ssd"}, {108180, "s"},
    };
    size_t count = 0;
    const ErrorTextSource* sources = ErrorTextSources(count);
    ASSERT_GT(count, 90u);
    ErrorTableData table;
    std::string error;
    ASSERT_TRUE(BuildErrorTable(table, error)) << error;
    // Equal sizes let the loop use one index for both tables.
    ASSERT_EQ(table.mEntries.size(), count);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) {
            // Strictly rising numbers also rule out duplicates.
            EXPECT_LT(sources[i - 1].mNumber, sources[i].mNumber);
        }
        auto it = arguments.find(sources[i].mNumber);
        // A number missing from the map must have no placeholders, so adding one to a text without
        // listing it fails.
        EXPECT_EQ(Placeholders(sources[i].mUtf8), it == arguments.end() ? "" : it->second) << sources[i].mNumber;
        EXPECT_EQ(Cp932ToUtf8(table.mEntries[i].mText), sources[i].mUtf8);
    }
    // The loop above visits only existing texts, so this pass finds map entries whose number has
    // no text.
    for (const auto& [number, kinds] : arguments) {
        bool present = false;
        for (size_t i = 0; i < count; ++i) present = present || sources[i].mNumber == number;
        EXPECT_TRUE(present) << number;
    }
}
