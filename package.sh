#!/usr/bin/env bash
# Installs what is missing, builds the program for release with Debian's hardening flags and
# makes its Debian package with CPack. Prints the package's path (in build-package/).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages

# Debian's build flags with every hardening feature, given explicitly so that a build folder
# made before takes them too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLEMAR_BENCH=OFF \
      -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-package -j "$(nproc)" --target brindlemar_package_contents
(cd build-package && cpack -G DEB >/dev/null)
ls -1 "$PWD"/build-package/brindlemar_*.deb
