#!/usr/bin/env bash
# Every picture and sound the demo's scripts name must be one the recipe makes: the engine turns
# a missing picture into a transparent 1 x 1 image without a word, so a misspelt name would only
# show as something missing on the screen.
#   check_asset_names.sh SCRIPTS_DIR ASSETS_DIR
# Names are the quoted "folder/name.png", ".wav", ".ogg" and ".kis" (image set) texts, and
# the button families ("ui/name" given to BUTTON_ADD or MENU_SMALL), which need a picture for
# each of the four button states.
set -u
scripts=$1
assets=$2
missing=0

for name in $(grep -ohE '"(bg|ch|ui|rule|bgm|se|anim)/[a-z0-9_]+\.(png|wav|ogg|kis)"' "$scripts"/*.kss | tr -d '"' | sort -u); do
  if [ ! -f "$assets/$name" ]; then
    echo "the scripts name $name, which the recipe does not make"
    missing=1
  fi
done
families=$(grep -hE 'GOSUB \*(BUTTON_ADD|MENU_SMALL)' "$scripts"/*.kss | grep -oE 'S2="ui/[a-z]+"' | sed 's/S2="//; s/"//' | sort -u)
if [ -z "$families" ]; then
  echo "no button families found in the scripts"
  missing=1
fi
for family in $families; do
  for state in normal hover pressed disabled; do
    if [ ! -f "$assets/${family}_$state.png" ]; then
      echo "the button family $family has no picture ${family}_$state.png"
      missing=1
    fi
  done
done
exit $missing
