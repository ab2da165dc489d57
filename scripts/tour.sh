#!/usr/bin/env bash
# The screen tour: plays scripts/tour.txt headless (seeded, so every run
# shows the same), then scripts/tour_won.txt on a prepared won game for the
# end-of-game screens, and writes one PNG per screen into FOLDER, then
# checks that every picture the scripts name is there and whole.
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
trap 'rm -rf "$saves" "$won_saves"' EXIT

# Screenshot names in the script are relative: they land in the folder.
(cd "$out" && "$game" --headless --seed 1 --save-dir "$saves" --script "$script")
# The end of a won game, which a seeded game of the first leg does not reach
# in a tour's length: a prepared save continued in a save folder of its own.
cp "$won_save" "$won_saves/Orvane.ini"
(cd "$out" && "$game" --headless --seed 5 --save-dir "$won_saves" --script "$won_script")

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
done < <(sed -n 's/^screenshot \([^ ]*\)$/\1/p' "$script" "$won_script")
exit "$missing"
