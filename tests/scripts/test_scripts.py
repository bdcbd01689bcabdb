"""The project's scripts as a user runs them: the headless run ends cleanly and leaves nothing
behind; the benchmark runner runs every benchmark program and nothing else."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import uuid

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def processes_with(marker):
    """Living processes whose environment carries the marker (it is inherited by everything
    the run starts, daemons included)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if marker.encode() in f.read().split(b"\0"):
                    with open(f"/proc/{pid}/cmdline", "rb") as c:
                        command = c.read().replace(b"\0", b" ").decode(errors="replace")
                    found.append(f"{pid} {command}")
        except OSError:
            continue
    return found


def test_headless_run_ends_cleanly_and_leaves_nothing():
    marker = f"HOLVASTER_RUN_MARK={uuid.uuid4()}"
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                        "XDG_RUNTIME_DIR")}
    env[marker.split("=")[0]] = marker.split("=")[1]
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "shot.png")
        done = subprocess.run([os.path.join(ROOT, "scripts", "headless-run.sh"),
                               os.environ["HOLVASTER_BIN"], png], env=env, capture_output=True,
                              text=True, timeout=300)
        assert done.returncode == 0, (done.returncode, done.stdout, done.stderr)
        assert "Exit code: 0" in done.stdout, done.stdout
        with open(png, "rb") as f:
            header = f.read(24)
        assert header[:8] == b"\x89PNG\r\n\x1a\n", header
        assert struct.unpack(">II", header[16:24]) == (1264, 761), header
    left = processes_with(marker)
    assert not left, left


def test_bench_runner_runs_programs_only():
    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, "bench"))
        os.makedirs(os.path.join(tmp, "scripts"))
        shutil.copy(os.path.join(ROOT, "bench", "run.sh"), os.path.join(tmp, "bench"))
        tools = os.path.join(tmp, "tools")
        os.makedirs(tools)
        for stub in (os.path.join(tmp, "scripts", "install-deps.sh"),
                     os.path.join(tools, "cmake")):
            with open(stub, "w") as f:
                f.write("#!/bin/sh\nexit 0\n")
            os.chmod(stub, 0o755)
        # What a build leaves: the programs, and beside them folders and files of the build.
        grid = os.path.join(tmp, "build-bench", "bench", "grid")
        os.makedirs(os.path.join(grid, "bench_grid_autogen"))
        for name, runs in [("bench_grid", True), ("bench_grid.cpp.o", False)]:
            with open(os.path.join(grid, name), "w") as f:
                f.write(f"#!/bin/sh\necho ran {name}\n")
            os.chmod(os.path.join(grid, name), 0o755 if runs else 0o644)
        done = subprocess.run([os.path.join(tmp, "bench", "run.sh")], capture_output=True,
                              text=True, env={**os.environ,
                                              "PATH": tools + os.pathsep + os.environ["PATH"]})
        assert done.returncode == 0, (done.stdout, done.stderr)
        assert "ran bench_grid" in done.stdout and "autogen" not in done.stdout, done.stdout
        assert "bench_grid.cpp.o" not in done.stdout, done.stdout


if __name__ == "__main__":
    sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
    import holvaster_e2e as e2e
    e2e.run([test_headless_run_ends_cleanly_and_leaves_nothing,
             test_bench_runner_runs_programs_only])
