#!/usr/bin/env bash
# Builds the benchmarks (Release, no sanitizers) and runs every one of them; each prints its
# figures. Usage: bench/run.sh [NAME-FILTER]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOLVASTER_BENCHMARKS=ON \
      -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench

for bench in build-bench/bench/*/bench_*; do
    # Only the programs: the build also leaves folders (bench_grid_autogen) under these names.
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    case "$(basename "$bench")" in *"${1:-}"*) ;; *) continue ;; esac
    echo "== $(basename "$bench")"
    "$bench"
    echo
done
