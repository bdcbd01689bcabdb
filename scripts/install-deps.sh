#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, and only those
# that are missing. Usage: scripts/install-deps.sh run|test
#        scripts/install-deps.sh --list run|test   prints the package set and installs nothing
set -euo pipefail

# Building and running, the headless run included (Xvfb, xdotool, ImageMagick's import, the
# close message sent by python3-xlib); Qt's translation tools compile the Estonian texts of Qt's
# menus, and libxcb's headers let the program ask the window manager for its frame.
runtime=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev qt6-l10n-tools libxcb1-dev
    fonts-liberation2
    xvfb xauth x11-utils xdotool imagemagick python3 python3-xlib
)
# Testing besides: the desktop entry check, the Windows resource compiler, the accessibility
# bus, a window manager for the window's frame, valgrind, the package and its checkers (Debian's
# and AppStream's), the property-based tests, the Designer plugin, and the fuzzer (clang with
# its runtime).
testing=(
    desktop-file-utils binutils-mingw-w64-x86-64
    at-spi2-core python3-pyatspi dbus-x11 openbox
    valgrind dpkg-dev lintian appstream
    librapidcheck-dev designer-qt6 qt6-tools-dev libqt6opengl6-dev
    clang libclang-rt-14-dev
)

list=false
if [ "${1:-}" = --list ]; then
    list=true
    shift
fi

wanted=("${runtime[@]}")
case "${1:-run}" in
    run) ;;
    test) wanted+=("${testing[@]}") ;;
    *) echo "Usage: $0 [--list] run|test" >&2; exit 2 ;;
esac

if $list; then
    printf '%s\n' "${wanted[@]}"
    exit 0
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
    if ! command -v sudo >/dev/null; then
        echo "Need root or sudo to install: ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
