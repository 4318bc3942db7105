#pragma once
// The command reference as Markdown: every slot of the command language with what it does, its
// arguments by id (name, kind, range code and what it means) and an example.

#include <string>
#include <vector>

#include "descriptions.h"
#include "kbnwrite/command_language.h"

// False with the mistakes in `errors` (a slot without a block, a block or an argument note that
// names nothing of the language, an argument without a note).
bool WriteCommandPage(const kbnwrite::CommandLanguage& language, const std::vector<CommandNote>& notes,
                      std::string& page, std::vector<std::string>& errors);
