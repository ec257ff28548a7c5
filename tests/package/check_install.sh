#!/usr/bin/env bash
# Installs the build into a fresh prefix and compares the files there with the expected list.
#   check_install.sh <build folder> <prefix> <expected-files.txt> <with tool: 0|1> <puzzles folder>
set -euo pipefail
build="$1" prefix="$2" list="$3" tool="$4" puzzles="$5"
source "$(dirname "$0")/expected_files.sh"

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
actual="$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)"
expected="$(expected_files "$list" "$tool" "$puzzles")"
if [ "$actual" != "$expected" ]; then
    echo "The install differs from the expected files (< expected, > installed):"
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi
# Programs executable by everyone, data readable by everyone, folders open to everyone.
bad="$(cd "$prefix" && { find games bin ! -type d ! -perm -0555 2>/dev/null
                          find share ! -type d ! -perm -0444
                          find . -type d ! -perm -0755; })"
if [ -n "$bad" ]; then
    echo "Wrong permissions:"
    echo "$bad"
    exit 1
fi
echo "$(echo "$actual" | wc -l) files installed as expected"
