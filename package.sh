#!/usr/bin/env bash
# Installs what is missing, builds the program for release with Debian's hardening flags and
# makes its Debian package with CPack. Prints the package's path (in build-package/).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages

CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLEMAR_BENCH=OFF >/dev/null
cmake --build build-package -j "$(nproc)" --target brindlemar_package_contents
(cd build-package && cpack -G DEB >/dev/null)
ls -1 "$PWD"/build-package/brindlemar_*.deb
