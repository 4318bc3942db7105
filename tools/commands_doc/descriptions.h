#pragma once
// The description file of the command reference, tools/commands.descriptions:
//
//     # a comment
//     == LAYER_SET                       a block; several names share one ("== UNUSED_17 UNUSED_18")
//     What the command does: one or more lines of Markdown.
//     - PATH: what the argument means     one per argument, by its name or its run ("I{1..16}")
//       a line that starts with blanks goes on with the argument above
//     example:
//     LAYER_SET PATH="bg", FILE="bg/room.png", KEY=10
//
// The example runs to the next blank line or block.

#include <map>
#include <string>
#include <vector>

struct ArgumentNote {
    std::string mKey;      // "PATH", or a run "I{1..16}"
    std::vector<std::string> mNames;  // the argument names it stands for
    std::string mText;
    int mLine = 0;
};

struct CommandNote {
    std::vector<std::string> mCommands;
    std::string mText;
    std::vector<ArgumentNote> mArguments;
    std::vector<std::string> mExample;
    int mLine = 0;
};

// False with "LINE: message" in `error` on a line the format does not allow.
bool ParseDescriptions(const std::string& text, std::vector<CommandNote>& out, std::string& error);
