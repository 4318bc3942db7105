/*
 * Joins the game folder and a script's movie name into one path and looks such paths up among the
 * loose files.
 */
#include "movie/movie_files.h"

#include "common/sjis.h"
#include "resource/loose_files.h"
#include "core/state.h"

std::string MovieEnginePath(std::string_view name, bool lower) {
    std::string path = g_ProjectFolder;
    path.append(name);
    // Lowering runs on the joined path, so it covers the game folder too.
    if (lower) SjisLowerAscii(path);
    for (size_t i = 0; i < path.size(); i += SjisCharLength(path, i))
        if (path[i] == '/') path[i] = '\\';
    return path;
}

bool FindMovieFile(const std::string& enginePath, std::string& nativePath) {
    return FindLooseFile(enginePath, nativePath);
}
