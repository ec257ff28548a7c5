#!/usr/bin/env bash
# The installed program finds its icon beside it and hands it to the window system: its window
# carries the icon and the class of its desktop entry. The same executable copied alone into an
# empty folder finds no icon, so the check is seen to fail where the files are missing.
#   check_window_icon.sh <screenshot.sh> <installed program> <work folder>
set -euo pipefail
screenshot="$1" program="$2" work="$3"
rm -rf "$work"
mkdir -p "$work/alone/bin"
cp "$program" "$work/alone/bin/"

icon_of() {  # prints the window's first icon size as "W, H", or nothing
    env "${@:2}" bash "$screenshot" --xprop "$work/props" "$1" "$work/shot.png" >/dev/null
    cat "$work/props" >&2
    sed -n 's/^_NET_WM_ICON(CARDINAL) = \([0-9]*\), \([0-9]*\).*/\1, \2/p' "$work/props"
}

installed="$(icon_of "$program")"
grep -q '^WM_CLASS(STRING) = "brindlemar"' "$work/props" || { echo "FAIL: WM_CLASS"; exit 1; }
case "$installed" in
    "16, 16" | "22, 22" | "24, 24" | "32, 32" | "48, 48" | "64, 64" | "128, 128" | "256, 256") ;;
    *) echo "FAIL: the installed program's window has no icon of ours ($installed)"; exit 1 ;;
esac
# No icon theme to fall back on either, even where the package is installed.
mkdir -p "$work/empty"
alone="$(icon_of "$work/alone/bin/$(basename "$program")" XDG_DATA_DIRS="$work/empty" \
         XDG_DATA_HOME="$work/empty")"
if [ -n "$alone" ]; then
    echo "FAIL: a copy without its data folder still shows an icon ($alone)"
    exit 1
fi
echo "window icon $installed when installed, none without the data folder"
