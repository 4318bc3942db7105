/*
 * Keeps the list of played games in a small text file, newest first. ReadList parses it leniently
 * and serves both public paths: LoadRecentGames filters the result for display, and
 * RememberRecentGame rewrites the whole file with one game on top.
 */
#include "shell/recent_games.h"

#include <algorithm>
#include <string_view>

#include "platform/os/file.h"
#include "platform/os/paths.h"
#include "platform/os/replacing_file.h"
#include "shell/game_paths.h"

namespace {

// A list longer than this is not the engine's own: it is not read.
constexpr uint64_t kLargestFile = 64 * 1024;

// A tab or line break would be read back as a separator and split the entry.
bool Representable(std::string_view text) { return text.find_first_of("\t\r\n") == std::string_view::npos; }

std::vector<RecentGame> ReadList(const std::string& file) {
    std::vector<uint8_t> bytes;
    std::vector<RecentGame> games;
    if (os::ReadWholeFile(file, kLargestFile, bytes) != 0) return games;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!text.empty() && games.size() < kRecentGameLimit) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break takes the rest of the text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        size_t tab = line.find('\t');
        if (line.empty() || line.front() != '/') continue;
        std::string_view folder = line.substr(0, tab);
        // The first entry of a folder wins, which is the newest one.
        if (std::any_of(games.begin(), games.end(), [&](const RecentGame& g) { return g.mFolder == folder; })) continue;
        games.push_back({std::string(line.substr(0, tab)), tab == std::string_view::npos ? "" : std::string(line.substr(tab + 1))});
    }
    return games;
}

}  // namespace

std::string RecentGamesFile() { return os::JoinPath(os::JoinPath(os::GetUserFolders().mStateHome, "kavori"), "recent-games"); }

std::vector<RecentGame> LoadRecentGames(const std::string& file) {
    std::vector<RecentGame> games;
    // The filter does not touch the file, so a game whose folder holds no data at the moment can
    // show up again later.
    for (RecentGame& game : ReadList(file))
        if (HoldsGameData(game.mFolder)) games.push_back(std::move(game));
    return games;
}

bool RememberRecentGame(const std::string& file, const RecentGame& game) {
    if (game.mFolder.empty() || game.mFolder.front() != '/' || !Representable(game.mFolder) || !Representable(game.mTitle))
        return false;
    std::string text = game.mFolder + "\t" + game.mTitle + "\n";
    // The new game counts as the first, so at most 9 earlier ones follow; from a full list without
    // this game the oldest drops out.
    size_t kept = 1;
    for (const RecentGame& earlier : ReadList(file)) {
        if (earlier.mFolder == game.mFolder || kept >= kRecentGameLimit) continue;
        text += earlier.mFolder + "\t" + earlier.mTitle + "\n";
        ++kept;
    }
    size_t slash = file.find_last_of('/');
    if (slash != std::string::npos && os::MakeDirectories(file.substr(0, slash)) != 0) return false;
    // Mode 0600 lets only the user read and write the list.
    return os::ReplaceFile(file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                           0600) == 0;
}
