# Sourced by the checks: prints the expected files of an install, sorted, one per line.
#   expected_files <expected-files.txt> <with tool: 0|1> <puzzles folder>
expected_files() {
    local list="$1" tool="$2" puzzles="$3"
    {
        grep -v -e '^#' -e '^$' "$list" | while read -r first rest; do
            if [ "$first" = "tool:" ]; then
                [ "$tool" = 1 ] && echo "$rest"
            else
                echo "$first"
            fi
        done
        if [ -d "$puzzles" ]; then
            (cd "$puzzles" && find . -type f | sed 's|^\./|share/brindlemar/puzzles/|')
        fi
    } | LC_ALL=C sort
}
