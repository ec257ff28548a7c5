#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: control fields, the listed
# contents, lintian, and an install and removal in a throwaway root that leaves the system alone.
#   check_package.sh <build folder> <work folder> <expected-files.txt> <with tool: 0|1>
#                    <puzzles folder> <version>
set -euo pipefail
build="$1" work="$2" list="$3" tool="$4" puzzles="$5" version="$6"
source "$(dirname "$0")/expected_files.sh"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; exit 1; }
shopt -s nullglob
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: ${#debs[@]} packages made"; cat "$work/cpack.log"; exit 1; }
deb="${debs[0]}"
echo "package: $(basename "$deb")"

# Control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = brindlemar ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
maintainer="$(field Maintainer)"
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $maintainer"
depends="$(field Depends)"
names=" $(sed -e 's/ *([^)]*)//g' -e 's/,/ /g' <<<"$depends") "
for package in fonts-ipafont-gothic qt6-translations-l10n libc6 libqt6widgets6 libqt6gui6 \
        libqt6core6 libstdc++6; do
    [[ "$names" == *" $package "* ]] || fail "Depends lacks $package: $depends"
done
description="$(field Description)"
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description: $description"

# Contents: exactly the files of an install under /usr.
actual="$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' \
          | LC_ALL=C sort)"
expected="$(expected_files "$list" "$tool" "$puzzles")"
if [ "$actual" != "$expected" ]; then
    fail "the package's files differ (< expected, > packaged):"
    diff <(echo "$expected") <(echo "$actual") || true
fi
dpkg-deb --contents "$deb" | awk '{print $2}' | grep -qv '^root/root$' \
    && fail "files not owned by root"

# lintian: no error. Its warnings are printed for the reader.
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$work/lintian.log" \
    || fail "lintian reports errors"

# Install into a throwaway root: dpkg's own database there, the system's untouched.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
before="$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' 2>/dev/null | md5sum)"
rootdpkg() { dpkg --root="$root" --force-depends --force-script-chrootless \
                  --log="$work/dpkg.log" "$@"; }
rootdpkg --install "$deb" >"$work/dpkg-install.log" 2>&1 \
    || { cat "$work/dpkg-install.log"; fail "dpkg --install failed"; }
[ "$(dpkg-query --root="$root" -W -f='${Status}' brindlemar)" = "install ok installed" ] \
    || fail "not installed in the throwaway root"
while read -r file; do
    [ -e "$root/usr/$file" ] || fail "missing after install: /usr/$file"
done <<<"$expected"
# The stripped program runs: without a display it says so and exits with 1.
set +e
message="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/games/brindlemar" 2>&1)"
code=$?
set -e
[ "$code" -eq 1 ] && grep -q '画面が見つかりません' <<<"$message" \
    || fail "the installed program did not start (exit $code): $message"

rootdpkg --purge brindlemar >"$work/dpkg-remove.log" 2>&1 \
    || { cat "$work/dpkg-remove.log"; fail "dpkg --purge failed"; }
left="$(cd "$root" && find . ! -type d ! -path './var/lib/dpkg/*' ! -path './var/log/*')"
[ -z "$left" ] || fail "left behind after purge: $left"
[ ! -e "$root/usr/games" ] || fail "folders left behind after purge: $(cd "$root" && find usr)"
status="$(dpkg-query --root="$root" -W -f='${Status}' brindlemar 2>/dev/null || true)"
[ -z "$status" ] || [ "$status" = "unknown ok not-installed" ] \
    || fail "still known after purge: $status"
after="$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' 2>/dev/null | md5sum)"
[ "$before" = "$after" ] || fail "the system's package database changed"

[ "$failed" -eq 0 ] && echo "package checks: fine"
exit "$failed"
