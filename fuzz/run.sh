#!/usr/bin/env bash
# Builds the fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs it for SECONDS (default 60), starting from the kept corpus fuzz/corpus.
# New inputs it finds go to build-fuzz/corpus; a failing input is saved as build-fuzz/crash-*;
# with -jobs=N the workers log to build-fuzz/fuzz-*.log.
# Usage: fuzz/run.sh [SECONDS [libFuzzer options...]]    e.g. fuzz/run.sh 600 -jobs=1
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      >/dev/null
cmake --build build-fuzz --target fuzz_fields
mkdir -p build-fuzz/corpus
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:quarantine_size_mb=64}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# From the build folder, so that the logs of -jobs=N land there too.
cd build-fuzz
exec ./fuzz_fields -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=./ "$@" \
     corpus ../fuzz/corpus
