#pragma once
// MODEL_SET (command slot 12) and MODEL_GET (slot 13): motions, timelines, the model flag,
// scales and transform, model variables one by one or from a saved text, and the questions
// the model library answers. Without a model on the layer (or without the library) they do
// nothing and report nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

int8_t ModelSetCommand();
int8_t ModelGetCommand();

// The saved variable text's fields: name, value x 1000, each followed by "￡" (0x81 0x92).
// Calls `set` for every complete pair, with the value / 1000; text after the last mark is
// ignored. Lead and trail bytes stay together.
void ForEachSavedVariable(std::string_view text, const std::function<void(const std::string&, float)>& set);
std::string SavedVariableField(std::string_view name, int64_t thousandths);
