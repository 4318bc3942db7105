#pragma once
// How ksdump shows engine texts: Shift-JIS converted to UTF-8, inside double quotes with the
// escapes of the source language, and every byte that is not a character as \xHH, so the
// output can be read and written back.

#include <string>
#include <string_view>

namespace ksdump {

std::string QuoteText(std::string_view sjis);
// The text without quotes (for names and messages), undecodable bytes as \xHH.
std::string ShowText(std::string_view sjis);

}  // namespace ksdump
