#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a normal build, once
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets for half a minute
# each.
#
# The three build trees are made side by side, each as a chain of stages (configure, build,
# test), so that one tree's tests run while the next tree compiles. The builds run at a lower
# priority than the tests, so that a test that expects an answer within a second keeps its pace
# beside a compiler. Of the builds, the small fuzz tree comes first (its runs take half a minute
# of wall time whatever else happens), then the sanitizer tree, whose tests are the slowest, then
# the normal one, which starts once the fuzz build has ended. Every stage writes its output to
# build-logs/<stage>.log; a line tells when a stage ends, and a failed stage's log is printed
# whole. The script fails when any stage fails.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages

jobs=$(nproc)
logs="$PWD/build-logs"
rm -rf "$logs"
mkdir -p "$logs" fuzz-findings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
started=$SECONDS

# stage <name> <niceness> <command...>: runs the command at that niceness (a shell function
# only at 0), its output in the stage's log, and says how it went.
stage() {
    local name=$1 niceness=$2
    shift 2
    local begun=$SECONDS
    local run=("$@")
    [ "$niceness" -eq 0 ] || run=(nice -n "$niceness" "$@")
    # The subshell's "times" gives the processor time of everything the stage ran.
    if (
        code=0
        "${run[@]}" >"$logs/$name.log" 2>&1 || code=$?
        times >"$work/$name.times"
        exit $code
    ); then
        echo "[$((SECONDS - started)) s] $name: passed in $((SECONDS - begun)) s$(cpu "$name")"
    else
        echo "[$((SECONDS - started)) s] $name: FAILED after $((SECONDS - begun)) s$(cpu "$name")" \
             "(build-logs/$name.log)"
        echo "$name" >>"$work/failed"
        return 1
    fi
}

# cpu <name>: ", <user + system> s of processor time" of a stage that has ended.
cpu() {
    awk 'NR == 2 { t = 0; for (i = 1; i <= 2; ++i) { split($i, p, "m"); t += p[1] * 60 + p[2] }
                   printf ", %.0f s of processor time", t }' "$work/$1.times" 2>/dev/null || true
}

# fuzz_run <target>: the libFuzzer executable on a copy of the seed corpus. A crash, a hang or a
# sanitizer report fails the run and leaves the input in fuzz-findings/.
fuzz_run() {
    local target=$1
    local dict=()
    cp -r "fuzz/corpus/$target" "$work/$target"
    [ -f "fuzz/$target.dict" ] && dict=(-dict="$PWD/fuzz/$target.dict")
    (cd "$work" && "$OLDPWD/build-fuzz/fuzz/fuzz_$target" -max_total_time=30 -max_len=16384 \
        -timeout=10 -print_final_stats=1 -artifact_prefix="$OLDPWD/fuzz-findings/$target-" \
        "${dict[@]}" "$target")
}

fuzz_tree() {
    local built=0
    CXX=clang++ stage fuzz-configure 0 cmake -S . -B build-fuzz -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEMAR_FUZZ=ON -DBRINDLEMAR_BENCH=OFF &&
        stage fuzz-build 1 cmake --build build-fuzz -j "$jobs" \
            --target fuzz_puzzletext fuzz_recordbook && built=1
    touch "$work/fuzz-built"
    [ $built -eq 1 ]
    local pids=() target failed=0
    for target in puzzletext recordbook; do
        stage "fuzz-$target" 0 fuzz_run "$target" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
    return $failed
}

asan_tree() {
    stage asan-configure 0 cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DBRINDLEMAR_SANITIZE=ON -DBRINDLEMAR_BENCH=OFF
    stage asan-build 3 cmake --build build-asan -j "$jobs"
    ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        stage asan-ctest 0 ctest --test-dir build-asan --output-on-failure -j "$jobs"
}

normal_tree() {
    stage configure 0 cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    # Two builds at a time at most, which keeps the compilers' memory within bounds (up to half
    # a gigabyte each); the fuzz build is the shortest.
    while [ ! -e "$work/fuzz-built" ]; do
        sleep 1
    done
    stage build 10 cmake --build build -j "$jobs"
    stage ctest 0 ctest --test-dir build --output-on-failure -j "$jobs"
}

# Each tree in a subshell of its own that stops at its first failed stage; the others go on.
(set -e; fuzz_tree) &
fuzzPid=$!
(set -e; asan_tree) &
asanPid=$!
(set -e; normal_tree) &
normalPid=$!
status=0
for pid in $fuzzPid $asanPid $normalPid; do
    wait "$pid" || status=1
done

# The tests' summaries, then the whole log of every stage that failed.
for name in ctest asan-ctest fuzz-puzzletext fuzz-recordbook; do
    if [ -f "$logs/$name.log" ] && ! grep -qx "$name" "$work/failed" 2>/dev/null; then
        echo "--- $name"
        tail -n 3 "$logs/$name.log"
    fi
done
if [ -f "$work/failed" ]; then
    while read -r name; do
        echo "=== $name failed: build-logs/$name.log"
        cat "$logs/$name.log"
    done <"$work/failed"
fi
echo "[$((SECONDS - started)) s] $([ $status -eq 0 ] && echo "all passed" || echo "FAILED")"
exit $status
