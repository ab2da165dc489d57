#!/usr/bin/env bash
# The screen tour: plays scripts/tour.txt headless (seeded, so every run
# shows the same), then scripts/tour_won.txt on a prepared won game for the
# end-of-game screens and scripts/tour_class_picker.txt on a prepared game
# of ten classes for the class picker, and writes one PNG per screen into
# FOLDER, then checks that every picture the scripts name is there and whole.
#
#   bash scripts/tour.sh FOLDER       e.g. bash scripts/tour.sh docs/screens
#
# The game binary is $ORVANE, else build/orvane (built first when missing).
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: bash scripts/tour.sh FOLDER" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
script="$root/scripts/tour.txt"
won_script="$root/scripts/tour_won.txt"
won_save="$root/tests/meta/fixtures/won_game_Orvane.ini"
picker_script="$root/scripts/tour_class_picker.txt"
picker_save="$root/tests/meta/fixtures/class_picker_Orvane.ini"
game="${ORVANE:-$root/build/orvane}"
if [[ ! -x "$game" ]]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$root/build" --target orvane
  game="$root/build/orvane"
fi

mkdir -p "$1"
out="$(cd "$1" && pwd)"
# Pictures of an earlier tour go first, so a screen renamed since leaves none behind.
rm -f "$out"/[0-9][0-9]_*.png
saves="$(mktemp -d)"
won_saves="$(mktemp -d)"
picker_saves="$(mktemp -d)"
trap 'rm -rf "$saves" "$won_saves" "$picker_saves"' EXIT

# Screenshot names in the script are relative: they land in the folder.
(cd "$out" && "$game" --headless --seed 1 --save-dir "$saves" --script "$script")
# The end of a won game, which a seeded game of the first leg does not reach
# in a tour's length: a prepared save continued in a save folder of its own.
cp "$won_save" "$won_saves/Orvane.ini"
(cd "$out" && "$game" --headless --seed 5 --save-dir "$won_saves" --script "$won_script")
# The class picker, which opens only when a country holding ten classes is
# offered another: a prepared save of such a country, in a folder of its own.
cp "$picker_save" "$picker_saves/Orvane.ini"
(cd "$out" && "$game" --headless --seed 5 --save-dir "$picker_saves" --script "$picker_script")

# A picture is whole when it starts with the PNG signature and ends with
# the closing chunk; a write cut short (a full disk) fails here.
whole_png() {
  [[ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" == "89504e470d0a1a0a" ]] &&
    [[ "$(tail -c 8 "$1" | od -An -tx1 | tr -d ' \n')" == "49454e44ae426082" ]]
}
missing=0
while read -r name; do
  if [[ ! -s "$out/$name" ]]; then
    echo "tour: $name was not written" >&2
    missing=1
  elif ! whole_png "$out/$name"; then
    echo "tour: $name is not a whole PNG picture" >&2
    missing=1
  fi
done < <(sed -n 's/^screenshot \([^ ]*\)$/\1/p' "$script" "$won_script" "$picker_script")
exit "$missing"
