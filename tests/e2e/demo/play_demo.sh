#!/usr/bin/env bash
# Plays the demo game headless from a recorded input journal and compares the screenshots
# taken at eight moments with the reviewed golden pictures, pixel for pixel:
#   title.png     the title screen ("continue" greyed out: there is no save yet)
#   rooftop.png   Mina and Sota on the roof, a message shown whole, the name plate, the marker,
#                 the keys inside the window's frame
#   choice.png    the choice, the pointer over its first option
#   menu.png      the save menu opened during the library scene, the pointer over slot 1
#   loaded.png    the library again after slot 1 was loaded, its message back at once
#   settings.png  the settings screen opened from the title: sounds at 0 %, fast text, full
#                 screen switched on, the pointer over that row
#   backlog.png   the backlog opened with the wheel after "continue" and three more messages
#   auto.png      auto mode: the story went on by itself to the hill, the tag at the window's foot
# The opening movie plays to its end first; a second, short run skips it with Enter and must
# show the same title.
# Between them the journal saves into slot 1, reads on, loads slot 1, holds Ctrl to skip to
# the end, clicks the end card away; at the title it opens the settings, changes the sounds'
# volume, the text speed and full screen (on with a click, off with Enter), closes them with
# Escape, continues the saved game, reads three messages, opens the backlog with the wheel and
# closes it with Escape, switches auto mode on with A and, while the story goes on by itself,
# closes the window, answering the confirmation with はい; the run must end with exit code 0 and
# leave the settings in config.sd. The single-executable form (--bundle, made by kpf bundle)
# must show the same title screen, and so must a development folder of the demo
# (demo/make_dev_folder.sh: the sources, compiled by kscompile at the start). The mixer's
# output is captured too: the tune plays from the title through the story, so no two seconds
# of that stretch may be silent.
#
#   play_demo.sh --kavori ENGINE --game DEMO_GAME_DIR --bundle EXECUTABLE --work DIR
#                --journal FILE --answers FILE --golden DIR --sources DEMO_DIR --assets DIR
# With KAVORI_UPDATE_GOLDEN=1 the screenshots replace the golden pictures (look at them
# before committing them).
set -u

kavori="" game="" bundle="" work="" journal="" answers="" golden="" sources="" assets=""
while [ $# -gt 0 ]; do
  case $1 in
    --kavori) kavori=$2; shift 2 ;;
    --game) game=$2; shift 2 ;;
    --bundle) bundle=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --journal) journal=$2; shift 2 ;;
    --answers) answers=$2; shift 2 ;;
    --golden) golden=$2; shift 2 ;;
    --sources) sources=$2; shift 2 ;;
    --assets) assets=$2; shift 2 ;;
    *) echo "play_demo.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

# name@frame of each moment; the frames follow the journal. The opening movie, played to its
# end, takes the first 392 frames; the single-executable form has no movie and shows the title
# at frame 50.
moments=(title@442 rooftop@938 choice@1712 menu@2192 loaded@2682 settings@3950 backlog@4400 auto@4700)
bundle_title_frame=50

rm -rf "$work"
mkdir -p "$work/game" "$work/bundle" "$work/shots" "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run
# A fresh copy of the game folder, so the run starts without saves.
cp "$game/data.kpf" "$work/game/"
mkdir -p "$work/game/movie"
cp "$game/movie/opening.mpg" "$work/game/movie/"
shots=()
for moment in "${moments[@]}"; do
  shots+=(--screenshot "$work/shots/${moment%@*}.png@${moment#*@}")
done
"$kavori" --game "$work/game" --headless --virtual-clock --frames 6000 --replay "$journal" \
  --answers "$answers" "${shots[@]}" --audio-capture "$work/capture.wav" >"$work/output.txt" 2>&1
status=$?

failed=0
if [ $status -ne 0 ]; then
  echo "the demo ended with exit code $status (0 expected after the close confirmation):"
  cat "$work/output.txt"
  failed=1
fi
if ! grep -q "終了します。よろしいですか？" "$work/output.txt"; then
  echo "the close confirmation was not shown"
  failed=1
fi
if [ ! -f "$work/game/save/slot1.sd" ] || [ ! -f "$work/game/save/info.sd" ]; then
  echo "the save into slot 1 left no slot1.sd and info.sd in the save folder"
  failed=1
fi
if [ ! -f "$work/game/save/config.sd" ]; then
  echo "closing the settings left no config.sd in the save folder"
  failed=1
fi

# The opening movie's sound is the tune too, then the tune, at volume 150 of 256, sounds at
# about -27 dB RMS; the journal reaches the end card after 44 seconds.
for second in $(seq 2 2 42); do
  level=$(sox "$work/capture.wav" -n trim "$second" 2 stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
  if ! awk -v l="$level" 'BEGIN { exit !(l != "" && l != "-inf" && l > -40) }'; then
    echo "the music is silent ($level dB RMS) in the two seconds from ${second} s of the capture"
    failed=1
  fi
done

# Enter on frame 60 skips the opening movie: the title follows at once, its frame 50 on 109.
mkdir -p "$work/skip/game/movie"
cp "$game/data.kpf" "$work/skip/game/"
cp "$game/movie/opening.mpg" "$work/skip/game/movie/"
printf '%s\n' "kavori-journal 1" "0 Activated 0 0 0 0 0 -" "0 PointerOutside 0 0 -480 -270 0 -" \
  "60 KeyDown 0 13 0 0 0 -" "63 KeyUp 0 13 0 0 0 -" >"$work/skip/skip.journal"
"$kavori" --game "$work/skip/game" --headless --virtual-clock --frames 120 --replay "$work/skip/skip.journal" \
  --screenshot "$work/shots/skipped_title.png@109" >"$work/skip/output.txt" 2>&1
moments+=(skipped_title@0)

# title_run NAME WHAT FRAME COMMAND...: the title screen of another form of the demo at frame
# FRAME, taken as the moment NAME; the frame limit, ten frames later, must end the run.
title_run() {
  local name=$1 what=$2 frame=$3
  shift 3
  "$@" --headless --virtual-clock --frames $((frame + 10)) --screenshot "$work/shots/$name.png@$frame" \
    >"$work/${name}_output.txt" 2>&1
  local status=$?
  if [ $status -ne 2 ]; then
    echo "$what ended with exit code $status before the frame limit (2 expected):"
    cat "$work/${name}_output.txt"
    failed=1
  fi
  moments+=("$name@0")
}

# The bundle lies alone in a folder of its own: everything it plays is inside it.
cp "$bundle" "$work/bundle/"
title_run bundle_title "the bundled demo" "$bundle_title_frame" "$work/bundle/$(basename "$bundle")"

# The development folder plays from its sources, the opening movie first, and nothing is
# compiled into it.
bash "$sources/make_dev_folder.sh" "$sources" "$assets" "$game/movie" "$work/dev"
title_run sources_title "the demo from its sources" "${moments[0]#*@}" "$kavori" --game "$work/dev"
[ ! -e "$work/dev/ksbin" ] || { echo "the development folder got compiled data written into it"; failed=1; }

for moment in "${moments[@]}"; do
  name=${moment%@*}
  shot=$work/shots/$name.png
  if [ ! -f "$shot" ]; then
    echo "no screenshot $name at frame ${moment#*@}"
    failed=1
    continue
  fi
  reference=$golden/$name.png
  # The titles of the other forms, and the one after the skipped movie, are compared with the
  # same golden picture as the folder's.
  case $name in bundle_title | skipped_title | sources_title) reference=$golden/title.png ;; esac
  if [ "${KAVORI_UPDATE_GOLDEN:-0}" = 1 ]; then
    case $name in bundle_title | skipped_title | sources_title) continue ;; esac
    cp "$shot" "$golden/$name.png"
    echo "updated $golden/$name.png"
    continue
  fi
  if [ ! -f "$reference" ]; then
    echo "no golden picture $reference"
    failed=1
    continue
  fi
  differing=$(compare -metric AE "$shot" "$reference" "$work/shots/$name-difference.png" 2>&1 >/dev/null)
  if [ "$differing" != 0 ]; then
    echo "$name differs from its golden picture in $differing pixels: $shot, $work/shots/$name-difference.png"
    failed=1
  fi
done
exit $failed
