#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when missing.
# With --update the package lists are refreshed first in any case.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          desktop-file-utils clang libclang-rt-14-dev)

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "deps.sh: not root and no sudo; install as root: ${packages[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
# sudo drops the environment, so the setting goes through env.
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q)

updated=0
if [ "${1:-}" = "--update" ]; then
  # A failed refresh only matters when something must be installed.
  if "${apt[@]}" update; then updated=1; else echo "deps.sh: package lists not refreshed" >&2; fi
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
[ "$updated" -eq 1 ] || "${apt[@]}" update
"${apt[@]}" install -y --no-install-recommends "${missing[@]}"
