#pragma once
// The game chooser: what `kavori` shows when it is started where no game is (its own folder
// holds no game data and no --game names one). It lists the games played recently and takes
// a folder typed, pasted or dropped into its field; the chosen folder is played as --game.

#include <optional>
#include <string>
#include <vector>

#include "shell/recent_games.h"

// The folder to play, or nothing when the player closed the chooser.
std::optional<std::string> ChooseGame(std::vector<RecentGame> recent);
