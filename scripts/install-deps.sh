#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, and only those
# that are missing. Usage: scripts/install-deps.sh run|test
set -euo pipefail

runtime=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    fonts-liberation2
    xvfb xauth x11-utils imagemagick python3 python3-xlib
)
testing=(
    xdotool desktop-file-utils binutils-mingw-w64-x86-64
    at-spi2-core python3-pyatspi dbus-x11
    valgrind dpkg-dev
)

wanted=("${runtime[@]}")
if [ "${1:-run}" = test ]; then
    wanted+=("${testing[@]}")
fi

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$pkg")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
