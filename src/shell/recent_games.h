#pragma once
// The games a player has played on the desktop, newest first, for the game chooser: the file
// "recent-games" in the engine's folder of the user's state folder ($XDG_STATE_HOME/kavori/),
// one game a line as its folder and its title (UTF-8) with a tab between them.

#include <string>
#include <vector>

struct RecentGame {
    std::string mFolder;  // native path
    std::string mTitle;   // UTF-8; may be empty
};

inline constexpr size_t kRecentGameLimit = 10;

// The list's file in the user's state folder.
std::string RecentGamesFile();

// The games of the file that still hold game data, newest first; none when there is no file.
std::vector<RecentGame> LoadRecentGames(const std::string& file);
// Puts the game at the top of the file's list (once, at most kRecentGameLimit games); false
// when the file cannot be written. A folder or title with a tab or a line break is not kept.
bool RememberRecentGame(const std::string& file, const RecentGame& game);
