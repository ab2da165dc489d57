#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix, and runs the
# moved game headless through the guide into the title room. The moved tree
# must find its assets next to its own executable: with them removed it must
# stop with exit status 2 naming the moved folder, not reach back into the
# source tree or the first prefix.
set -euo pipefail
build=$1 script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
p=$work/moved
for f in bin/orvane share/orvane/data/Orvane.txt share/orvane/sprites.txt \
         share/applications/orvane.desktop share/icons/hicolor/64x64/apps/orvane.png \
         share/icons/hicolor/128x128/apps/orvane.png share/icons/hicolor/256x256/apps/orvane.png; do
  [ -e "$p/$f" ] || fail "$f not installed"
done

before=$(cd "$p" && find . | sort)
cd "$work"
"$p/bin/orvane" --headless --seed 3 --save-dir "$work/saves" --script "$script" \
  --screenshot "$work/title.png" || fail "the moved game did not reach the title room"
[ -s "$work/title.png" ] || fail "no picture of the title room"
[ "$before" = "$(cd "$p" && find . | sort)" ] || fail "the game wrote under the install prefix"

# --data-dir still wins over the installed data.
if "$p/bin/orvane" --headless --frames 1 --data-dir "$work/nowhere" 2>"$work/err"; then
  fail "a missing --data-dir was accepted"
fi
grep -q "$work/nowhere" "$work/err" || fail "the missing data folder was not named"

# Assets gone from the installed place: the clear error, status 2.
mv "$p/share/orvane" "$p/share/elsewhere"
set +e
"$p/bin/orvane" --headless --frames 1 2>"$work/err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "missing assets gave status $status, not 2"
grep -q "$p/share/orvane" "$work/err" || { cat "$work/err" >&2; fail "the folder looked in was not named"; }
echo "install test: passed"
