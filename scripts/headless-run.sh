#!/usr/bin/env bash
# Runs PROGRAM on a private Xvfb display, saves a screenshot of its window to PNG, closes the
# window as its close box does and prints the program's exit code (which is also ours).
# Usage: headless-run.sh PROGRAM PNG
# QT_SCALE_FACTOR and the like pass through to the program.
set -euo pipefail
program=$1
png=$2
here=$(cd "$(dirname "$0")" && pwd)

for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

"$program" &
pid=$!
window=""
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "The program showed no window." >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    exit 1
fi
sleep 1
import -window "$window" "$png"
echo "Screenshot: $png"
/usr/bin/python3 "$here/xclose.py" "$window"
set +e
wait "$pid"
code=$?
set -e
echo "Exit code: $code"
exit "$code"
