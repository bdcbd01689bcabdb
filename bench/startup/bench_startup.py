#!/usr/bin/python3
"""Start-up of Holvaster against a minimal Qt window with the same icon, in one run.

For each program: wall time from process start to its first painted frame (median of several
runs), peak memory, and instructions to that frame counted by callgrind (repeatable where wall
time is noisy). The programs end themselves after their first frame. Runs on a private Xvfb.
"""
import os
import re
import resource
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RUNS = 9
PROGRAMS = [
    ("holvaster", [os.path.join(HERE, "startup_holvaster")]),
    ("reference", [os.path.join(HERE, "startup_reference")]),
    ("reference without icon", [os.path.join(HERE, "startup_reference"), "--no-icon"]),
]


def start_xvfb():
    for n in range(400, 500):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1920x1080x24",
                                     "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
            time.sleep(1.0)
            return xvfb, f":{n}"
    sys.exit("no free display")


def run_once(command, env):
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        os.execve(command[0], command, env)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command[0]} failed")
    return elapsed * 1000.0, usage.ru_maxrss / 1024.0


def instructions(command, env):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] + command,
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out) as f:
            for line in f:
                m = re.match(r"(summary|totals): (\d+)", line)
                if m:
                    return int(m.group(2))
    return 0


def main():
    xvfb, display = start_xvfb()
    # Qt wants a private runtime folder; a missing one only adds a warning to every run.
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
               XDG_RUNTIME_DIR=tempfile.mkdtemp(prefix="bench_startup-"))
    results = {}
    try:
        for name, command in PROGRAMS:
            run_once(command, env)  # warm the file cache
            runs = [run_once(command, env) for _ in range(RUNS)]
            wall = statistics.median(r[0] for r in runs)
            peak = max(r[1] for r in runs)
            results[name] = (wall, peak, instructions(command, env))
    finally:
        xvfb.terminate()

    print(f"{'program':<24}{'wall ms':>10}{'peak MiB':>10}{'instructions':>16}")
    for name, (wall, peak, ins) in results.items():
        print(f"{name:<24}{wall:>10.1f}{peak:>10.1f}{ins:>16,}")
    hol, ref, bare = results["holvaster"], results["reference"], results["reference without icon"]
    print(f"ratio holvaster/reference: wall {hol[0] / ref[0]:.2f} x, "
          f"instructions {hol[2] / ref[2]:.2f} x (target at most 1.25 x)")
    print(f"cost of the window icon in the reference: {ref[2] - bare[2]:,} instructions, "
          f"{ref[0] - bare[0]:.1f} ms")


if __name__ == "__main__":
    main()
