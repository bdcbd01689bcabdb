#!/usr/bin/env bash
# Runs PROGRAM on a private Xvfb display, saves a screenshot of its window to PNG, closes the
# window as its close box does and prints the program's exit code (which is also ours).
# Usage: headless-run.sh PROGRAM PNG
# QT_SCALE_FACTOR and the like pass through to the program. The program gets no session bus, so
# that nothing is started for it that would outlive the run.
set -euo pipefail
program=$1
png=$2
here=$(cd "$(dirname "$0")" && pwd)

# Xvfb picks a free display itself and names it once it accepts connections.
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2>/dev/null; }
xvfb=$XVFB_PID
runtime=""
finish() {
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    [ -z "$runtime" ] || rm -rf "$runtime"
}
trap finish EXIT
number=""
read -r -t 60 -u "${XVFB[0]}" number || true
if [ -z "$number" ]; then
    echo "The virtual display did not start." >&2
    exit 1
fi
export DISPLAY=":$number"
# A set but unusable address keeps the libraries from starting a session bus of their own.
export DBUS_SESSION_BUS_ADDRESS=disabled:
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR=$runtime
fi

"$program" &
pid=$!
window=""
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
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
