#!/usr/bin/env bash
# Checks the desktop files of an install the way a desktop and a distribution look at them.
#   check_installed.sh desktop-entry|metainfo|icons|manual-pages <prefix> <app id> <version>
set -euo pipefail
check="$1" prefix="$2" id="$3" version="$4"
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The value of a key in the desktop entry's main group.
entry() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$desktop"; }
# The text of the elements at an XPath-like path, using only the shell tools we have: the
# metadata is small and written one element per line.
element() { sed -n "s|^ *<$1[^>]*>\(.*\)</$1>|\1|p" "$metainfo"; }

case "$check" in
desktop-entry)
    # Hints and warnings count too: a clean entry prints nothing.
    out="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate failed"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    exec_program="$(entry Exec)"
    [ -x "$prefix/games/$exec_program" ] || fail "Exec=$exec_program is not the installed game"
    [ "$(entry Icon)" = "$id" ] || fail "Icon=$(entry Icon), not the id $id"
    ls "$prefix"/share/icons/hicolor/*/apps/"$id".* >/dev/null 2>&1 \
        || fail "no icon named $id in the hicolor theme"
    [ "$(entry Categories)" = "Game;LogicGame;" ] || fail "Categories=$(entry Categories)"
    for key in 'Name' 'Name\[ja\]' 'Comment' 'Comment\[ja\]'; do
        [ -n "$(entry "$key")" ] || fail "no $key"
    done
    # Puzzle files are plain .txt: the entry must not claim a MIME type for them.
    [ -z "$(entry MimeType)" ] || fail "MimeType=$(entry MimeType)"
    ;;
metainfo)
    appstreamcli validate --no-net --no-color "$metainfo" || fail "appstreamcli validate failed"
    [ "$(element id)" = "$id" ] || fail "<id> $(element id), not $id"
    launchable="$(element launchable)"
    [ "$launchable" = "$id.desktop" ] || fail "<launchable> $launchable, not $id.desktop"
    [ -f "$prefix/share/applications/$launchable" ] || fail "$launchable is not installed"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "no release entry for $version"
    for tag in name summary; do
        [ "$(element "$tag" | wc -l)" -ge 2 ] || fail "<$tag> not in both languages"
        grep -q "<$tag xml:lang=\"ja\">" "$metainfo" || fail "no Japanese <$tag>"
    done
    grep -q '<p xml:lang="ja">' "$metainfo" || fail "no Japanese description"
    grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "no content rating"
    grep -q '<image>.*screenshot\.png</image>' "$metainfo" || fail "no screenshot"
    ;;
icons)
    count=0
    for png in "$prefix"/share/icons/hicolor/*x*/apps/*.png; do
        folder="$(basename "$(dirname "$(dirname "$png")")")"
        size="$(identify -format '%wx%h' "$png")"
        [ "$size" = "$folder" ] || fail "$png is $size, not $folder"
        [ "$(basename "$png")" = "$id.png" ] || fail "$png is not named after the id"
        count=$((count + 1))
    done
    [ "$count" -ge 6 ] || fail "only $count PNG sizes"
    svg="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
    rsvg-convert --width 64 --height 64 "$svg" >/dev/null || fail "$svg does not render"
    ;;
manual-pages)
    count=0
    for page in "$prefix"/share/man/man*/*.gz; do
        section="$(basename "$(dirname "$page")")"
        name="$(basename "$page" .gz)"
        [ "man${name##*.}" = "$section" ] || fail "$name lies in $section"
        zcat "$page" | grep -q "^\.TH [^ ]* ${name##*.} " || fail "$name: .TH gives another section"
        # What lintian does: any message of man or groff is a fault of the page.
        messages="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
                    man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
        [ -z "$messages" ] || fail "$name: $messages"
        text="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)"
        for heading in NAME SYNOPSIS DESCRIPTION; do
            grep -q "^$heading" <<<"$text" || fail "$name has no $heading"
        done
        count=$((count + 1))
    done
    for program in "$prefix"/games/* "$prefix"/bin/*; do
        [ -e "$program" ] || continue
        ls "$prefix"/share/man/man*/"$(basename "$program")".*.gz >/dev/null 2>&1 \
            || fail "no manual page for $(basename "$program")"
    done
    [ "$count" -ge 1 ] || fail "no manual pages"
    ;;
*)
    echo "unknown check $check" >&2
    exit 2
    ;;
esac
[ "$failed" -eq 0 ] && echo "$check: fine"
exit "$failed"
