#!/usr/bin/env bash
# Installs what Wendrel needs, builds the program (only the program: not the tests, the
# benchmarks or the fuzz targets) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --target wendrel
exec "${BUILD_DIR:-build}/app/wendrel"
