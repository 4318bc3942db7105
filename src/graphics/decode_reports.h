#pragma once
// The engine's side of what a decoder noted (graphics/codec/decode_result.h): each note becomes
// its message box or its fatal report naming the file, in the decoder's order.

#include <string_view>

#include "graphics/codec/decode_result.h"

void ReportDecodeNote(const DecodeNote& note, std::string_view name);
void ReportDecodeNotes(const DecodeResult& result, std::string_view name);
