#!/usr/bin/env bash
# Makes a development folder of the demo: the project file and the sources linked from the
# source folder, so an edited source is seen at the next start, and the pictures, sounds and
# the opening movie linked from the build. It holds no compiled data: the engine has kscompile
# compile the sources at every start.
#   make_dev_folder.sh DEMO_SOURCE_DIR ASSET_DIR MOVIE_DIR DEV_DIR
set -eu
sources=$(realpath "$1")
assets=$(realpath "$2")
movies=$(realpath "$3")
dev=$4
mkdir -p "$dev"
# The links of an earlier run go; what the game wrote there (its saves) stays.
find "$dev" -maxdepth 1 -type l -delete
for file in "$sources"/project.ksp "$sources"/*.kss; do ln -s "$file" "$dev/"; done
for folder in "$assets"/*/; do ln -s "${folder%/}" "$dev/"; done
ln -s "$movies" "$dev/movie"
