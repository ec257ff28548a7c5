#!/usr/bin/env bash
# Starts the program in a virtual X display, waits until its window shows, and saves a
# screenshot of the whole screen.
#
#   scripts/screenshot.sh [--solving | --editing] [--resize WxH] [--window] [--xprop FILE] [PROGRAM] [OUTPUT.png]
#
# PROGRAM defaults to build/src/brindlemar and OUTPUT.png to screenshot.png. The screen is
# 1280 x 800; with no window manager the window keeps its design size and place (centred).
# --solving picks "パズルを解く" in the menu first, so the solving panel shows; --editing picks
# "問題編集", so the problem panel and the verdict under the board show; --resize sets the
# window's size from outside (as a user or a window manager would) before the picture; --window keeps
# only the window in the picture; --xprop saves the window's class, name and the size of its
# first icon (xprop's view) to FILE. The program runs in a fresh temporary folder, so the files it
# writes there are thrown away.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
solving=0
editing=0
resize=""
window_only=0
properties=""
while [ $# -gt 0 ]; do
    case "$1" in
        --solving) solving=1 ;;
        --editing) editing=1 ;;
        --resize) resize="$2"; shift ;;
        --window) window_only=1 ;;
        --xprop) properties="$(realpath -m "$2")"; shift ;;
        *) break ;;
    esac
    shift
done
program="$(realpath "${1:-$root/build/src/brindlemar}")"
output="$(realpath -m "${2:-screenshot.png}")"
settle=2

for tool in Xvfb xdotool import xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "screenshot.sh: $tool is missing (scripts/ensure-packages.sh installs it)" >&2
        exit 2
    fi
done

work="$(mktemp -d)"
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number: Xvfb writes the one it took to the descriptor given.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "screenshot.sh: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

(cd "$work" && exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!

if ! window="$(timeout 30 xdotool search --sync --onlyvisible --name "ブリンドル" | head -n 1)" \
        || [ -z "$window" ]; then
    echo "screenshot.sh: the window did not show" >&2
    cat "$work/program.log" >&2
    exit 1
fi
sleep "$settle"  # the first resize lays out and paints the board
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
if [ "$solving" -eq 1 ]; then
    # The second menu item, in the right-hand column (134 pixels wide).
    xdotool mousemove $((X + WIDTH - 134 + 40)) $((Y + 62)) click 1
    xdotool mousemove $((X + WIDTH / 3)) $((Y + HEIGHT - 5))
    sleep 1
fi
if [ "$editing" -eq 1 ]; then
    # The first menu item, above the second.
    xdotool mousemove $((X + WIDTH - 134 + 40)) $((Y + 40)) click 1
    xdotool mousemove $((X + WIDTH / 3)) $((Y + HEIGHT - 5))
    sleep 3  # the check of the stars runs in the background
fi
if [ -n "$resize" ]; then
    xdotool windowsize "$window" "${resize%x*}" "${resize#*x}"
    sleep "$settle"
    eval "$(xdotool getwindowgeometry --shell "$window")"
fi
if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "screenshot.sh: the program ended early" >&2
    cat "$work/program.log" >&2
    exit 1
fi
if [ -n "$properties" ]; then
    # The icon's pixels are long: its width and height are enough.
    { xprop -id "$window" WM_CLASS _NET_WM_NAME
      xprop -id "$window" -len 16 -f _NET_WM_ICON 32c _NET_WM_ICON; } >"$properties"
fi
if [ "$window_only" -eq 1 ]; then
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
else
    import -window root "$output"
fi
echo "$output"
