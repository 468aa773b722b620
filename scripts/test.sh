#!/usr/bin/env bash
# Installs what Wendrel needs, builds it and runs the whole test suite. No display needed:
# widget tests run on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)"
