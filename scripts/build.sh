#!/usr/bin/env bash
# Configures and builds Wendrel into build/ (or $BUILD_DIR).
#
#   scripts/build.sh [--target NAME ...] [-DOPTION=VALUE ...]
#
# Without --target it builds everything: the programs, the tests, the benchmarks and the fuzz
# corpus replay. With one or more --target it builds only those targets and what they need.
# Options starting with -D are passed to CMake when it configures.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
targets=()
options=()
while (($#)); do
    case $1 in
    --target)
        (($# >= 2)) || { echo "build.sh: --target needs a target name" >&2; exit 2; }
        targets+=(--target "$2")
        shift 2
        ;;
    *)
        options+=("$1")
        shift
        ;;
    esac
done
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDREL_WERROR=ON "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
