#!/usr/bin/env bash
# The screen tour: plays scripts/tour.txt headless (seeded, so every run
# shows the same) and writes one PNG per screen into FOLDER, then checks
# that every picture the script names is there.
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
trap 'rm -rf "$saves"' EXIT

# Screenshot names in the script are relative: they land in the folder.
(cd "$out" && "$game" --headless --seed 1 --save-dir "$saves" --script "$script")

missing=0
while read -r name; do
  if [[ ! -s "$out/$name" ]]; then
    echo "tour: $name was not written" >&2
    missing=1
  fi
done < <(sed -n 's/^screenshot \([^ ]*\)$/\1/p' "$script")
exit "$missing"
