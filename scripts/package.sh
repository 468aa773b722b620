#!/usr/bin/env bash
# Installs what Wendrel needs, builds it and makes its Debian package,
# build/wendrel_<version>_<architecture>.deb (or in $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd "${BUILD_DIR:-build}"
cpack -G DEB
