#!/usr/bin/python3
"""Holvaster's window against a plain-Qt window of the same layout, in one run.

First frame: both programs end themselves after their first painted frame (bench/startup's
probe). For each: instructions to that frame counted by callgrind (everything until the probe
asks the program to quit), wall time from process start to its end (median of interleaved runs)
and peak memory, on a private Xvfb.
Typing: each program types 20 letters one at a time at the end of its e-mail edit and waits,
idle, for two caret blinks after each (TypingProbe.cpp); callgrind counts the instructions from
the first key to the last blink, all threads. Waiting for blinks rather than for a time makes
both programs repaint the edit equally often (60 times: 20 keys, 40 blinks) however loaded the
machine is; the figure is compared only when the repaint counts agree.
Then the styled button's hover fade is timed on the offscreen platform (window_fade). Prints
each figure against its target; never fails on a missed target.
Usage: bench_window [RUNS]
"""
import glob
import importlib.machinery
import importlib.util
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
STARTUP = os.path.join(HERE, "..", "startup")


def load_startup_benchmark():
    """The start-up benchmark as a module, for its display and run helpers."""
    path = os.path.join(STARTUP, "bench_startup")
    loader = importlib.machinery.SourceFileLoader("bench_startup", path)
    found = importlib.util.spec_from_file_location("bench_startup", path, loader=loader)
    module = importlib.util.module_from_spec(found)
    loader.exec_module(module)
    return module


startup = load_startup_benchmark()

RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 15
HOLVASTER = [os.path.join(STARTUP, "startup_holvaster")]
REFERENCE = [os.path.join(HERE, "window_reference")]
TYPING = {"holvaster": [os.path.join(HERE, "typing_holvaster")],
          "reference": [os.path.join(HERE, "typing_reference")]}
FADE = [os.path.join(HERE, "window_fade")]
# Qt wants a private runtime folder; a missing one only adds a warning to every run.
RUNTIME_DIR = tempfile.mkdtemp(prefix="bench_window-")

INSTRUCTIONS_TARGET = 0.88
TYPING_TARGET = 0.75
# No slower to the first frame than the reference, and no larger at its peak.
WALL_TARGET = 1.00
MEMORY_TARGET_MIB = 40.0
FADE_TARGET_MS = 5.0


def instructions_to_first_frame(command, env):
    """Instructions from process start until the first frame's probe calls quit()."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        try:
            subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                            "--dump-before=QCoreApplication::quit*"] + command, env=env,
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except (OSError, subprocess.CalledProcessError) as error:
            print(f"callgrind did not run {os.path.basename(command[0])}: {error}")
            return 0
        # The first dump ends where quit() is called; the last one, the rest, keeps the plain
        # name.
        totals = {}
        for path in glob.glob(out + "*"):
            part, total = 1, 0
            with open(path) as f:
                for line in f:
                    m = re.match(r"(part|summary|totals): (\d+)", line)
                    if m and m.group(1) == "part":
                        part = int(m.group(2))
                    elif m:
                        total = int(m.group(2))
                        break
            totals[part] = total
        return totals.get(1, 0)


def typing_instructions(command, env):
    """Instructions from the first key typed to the last blink waited for, and the probe's
    report (keys typed, repaints of the edit), or None."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        try:
            result = subprocess.run(["valgrind", "--tool=callgrind",
                                     f"--callgrind-out-file={out}"] + command, env=env,
                                    check=True, capture_output=True, text=True)
        except (OSError, subprocess.CalledProcessError) as error:
            print(f"callgrind did not run {os.path.basename(command[0])}: {error}")
            return None
        report = re.search(r"typed (\d+) keys, (\d+) repaints", result.stdout)
        # The probe zeroes the counts before the first key and dumps them after the last blink:
        # the first dump holds the typing alone.
        total = 0
        try:
            with open(out + ".1") as f:
                for line in f:
                    m = re.match(r"(summary|totals): (\d+)", line)
                    if m:
                        total = int(m.group(2))
                        break
        except OSError:
            pass
        if not report or not total:
            print(f"{os.path.basename(command[0])} did not type: {result.stdout.strip()}")
            return None
        return total, int(report.group(1)), int(report.group(2))


def fade_figures():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=RUNTIME_DIR)
    env.pop("DISPLAY", None)
    result = subprocess.run(FADE, env=env, capture_output=True, text=True)
    print(result.stdout, end="")
    worst = re.search(r"worst fade frame: ([-+]\d+\.\d+) ms", result.stdout)
    on_time = re.search(r"within 5 ms of schedule: (\d+ of \d+)", result.stdout)
    if not worst or not on_time:
        return None
    return float(worst.group(1)), on_time.group(1)


def verdict(met):
    return "met" if met else "MISSED"


def main():
    programs = {"holvaster": HOLVASTER, "reference": REFERENCE}
    xvfb, display = startup.start_xvfb()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=RUNTIME_DIR)
    walls = {name: [] for name in programs}
    peaks = {name: 0.0 for name in programs}
    counts = {}
    try:
        for command in programs.values():
            startup.run_once(command, env)  # warm the file cache
        # Interleaved, so that load from elsewhere on the machine falls on both alike.
        for _ in range(RUNS):
            for name, command in programs.items():
                wall, peak = startup.run_once(command, env)
                walls[name].append(wall)
                peaks[name] = max(peaks[name], peak)
        for name, command in programs.items():
            counts[name] = instructions_to_first_frame(command, env)
        typing = {name: typing_instructions(command, env) for name, command in TYPING.items()}
    finally:
        xvfb.terminate()
        xvfb.wait()

    wall = {name: statistics.median(values) for name, values in walls.items()}
    print(f"first painted frame, {RUNS} runs each on Xvfb")
    print(f"{'program':<12}{'instructions':>16}{'wall ms':>10}{'peak MiB':>10}")
    for name in programs:
        print(f"{name:<12}{counts[name]:>16,}{wall[name]:>10.1f}{peaks[name]:>10.1f}")
    print()

    print("typing into the e-mail edit, two caret blinks idle after each key")
    print(f"{'program':<12}{'instructions':>16}{'per key':>12}{'keys':>6}{'repaints':>10}")
    for name in TYPING:
        if typing[name]:
            total, keys, repaints = typing[name]
            print(f"{name:<12}{total:>16,}{total // keys:>12,}{keys:>6}{repaints:>10}")
        else:
            print(f"{name:<12}{'not measured':>16}")
    print()

    fade = fade_figures()
    print()

    ins_ratio = counts["holvaster"] / counts["reference"] if counts["reference"] else 0.0
    wall_ratio = wall["holvaster"] / wall["reference"]
    peak = peaks["holvaster"]
    print("holvaster against its targets")
    if ins_ratio > 0:
        met = ins_ratio <= INSTRUCTIONS_TARGET
        print(f"  instructions to first frame {ins_ratio:6.2f} x reference "
              f"(at most {INSTRUCTIONS_TARGET:.2f} x)  {verdict(met)}")
    else:
        print("  instructions to first frame not measured")
    hol, ref = typing["holvaster"], typing["reference"]
    if not hol or not ref:
        print("  instructions per key typed  not measured")
    elif hol[1:] != ref[1:]:
        print(f"  instructions per key typed  not compared: {hol[1]} keys and {hol[2]} repaints "
              f"against {ref[1]} keys and {ref[2]} repaints")
    else:
        key_ratio = hol[0] / ref[0]
        print(f"  instructions per key typed  {key_ratio:6.2f} x reference "
              f"(at most {TYPING_TARGET:.2f} x)  {verdict(key_ratio <= TYPING_TARGET)}")
    print(f"  wall time to first frame    {wall_ratio:6.2f} x reference "
          f"(at most {WALL_TARGET:.2f} x)  {verdict(wall_ratio <= WALL_TARGET)}")
    reference_peak = peaks["reference"]
    print(f"  peak memory                 {peak:6.1f} MiB "
          f"(at most {MEMORY_TARGET_MIB:.0f} MiB and the reference's {reference_peak:.1f})  "
          f"{verdict(peak <= MEMORY_TARGET_MIB and peak <= reference_peak)}")
    if fade is None:
        print("  hover fade                  not measured")
    else:
        worst, on_time = fade
        print(f"  hover fade, worst frame     {worst:+6.2f} ms late "
              f"(within {FADE_TARGET_MS:.0f} ms)  {verdict(abs(worst) <= FADE_TARGET_MS)}; "
              f"{on_time} frames on time")
    load = ", ".join(f"{value:.2f}" for value in os.getloadavg())
    print(f"  load average at the end: {load} on {os.cpu_count()} cores")


if __name__ == "__main__":
    try:
        main()
    finally:
        shutil.rmtree(RUNTIME_DIR, ignore_errors=True)
