#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a normal build and
# once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINDLEMAR_SANITIZE=ON \
      -DBRINDLEMAR_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The fuzz targets (libFuzzer with clang), half a minute each on a copy of the seed corpus.
# A crash, a hang or a sanitizer report fails the run and leaves the input in fuzz-findings/.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBRINDLEMAR_FUZZ=ON -DBRINDLEMAR_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_puzzletext fuzz_recordbook
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p fuzz-findings
for target in puzzletext recordbook; do
    cp -r "fuzz/corpus/$target" "$work/$target"
    dict=()
    [ -f "fuzz/$target.dict" ] && dict=(-dict="$PWD/fuzz/$target.dict")
    (cd "$work" && "$OLDPWD/build-fuzz/fuzz/fuzz_$target" -max_total_time=30 -max_len=16384 \
        -timeout=10 -print_final_stats=1 -artifact_prefix="$OLDPWD/fuzz-findings/$target-" \
        "${dict[@]}" "$target" 2>&1 | tail -n 3)  # pipefail: a finding fails the run
done
