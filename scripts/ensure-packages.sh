#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need, when any of them
# is missing. Quick when everything is already there. Sourced by run.sh and test.sh.

BRINDLEMAR_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev
    libbenchmark-dev libcadical-dev
    clang libclang-rt-14-dev
    fonts-ipafont-gothic
    xvfb xauth xdotool imagemagick x11-utils
    librsvg2-bin gzip man-db poppler-utils
    desktop-file-utils appstream lintian dpkg-dev fakeroot
)

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "${BRINDLEMAR_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "Missing packages (${missing[*]}) and no root rights or sudo to install them." >&2
            return 1
        fi
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
