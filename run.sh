#!/usr/bin/env bash
# Installs what is missing, builds Holvaster (Release, Ninja) and starts it.
# Without a display it runs on a virtual X display, saves a screenshot to build/holvaster.png,
# closes the window as its close box does and prints the exit code.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/app/Holvaster
fi

exec scripts/headless-run.sh build/app/Holvaster build/holvaster.png
