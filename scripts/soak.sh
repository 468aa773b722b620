#!/usr/bin/env bash
# The long soak: the random user-action test of tests/stress over several seeds, each with
# 25,000 actions (about 15 s a seed offscreen).
#
#   scripts/soak.sh [first seed, default 1] [number of seeds, default 8] [actions, default 25000]
#
# Uses the build in build/ (or $BUILD_DIR), building it first when needed. A failing seed is
# named with the last actions before the broken invariant; rerun it alone with
# WENDREL_SOAK_SEED=<seed> WENDREL_SOAK_ACTIONS=<actions> build/tests/stress/tst_soak.
set -euo pipefail
cd "$(dirname "$0")/.."
first=${1:-1}
seeds=${2:-8}
actions=${3:-25000}
build=${BUILD_DIR:-build}
if [ ! -x "$build/tests/stress/tst_soak" ]; then
    scripts/install-deps.sh
    BUILD_DIR=$build scripts/build.sh
fi
failed=0
for ((s = first; s < first + seeds; s++)); do
    if WENDREL_SOAK_SEED=$s WENDREL_SOAK_ACTIONS=$actions QT_QPA_PLATFORM=offscreen \
        LC_ALL=C.UTF-8 "$build/tests/stress/tst_soak" >"$build/soak-$s.log" 2>&1; then
        echo "seed $s: passed ($(grep -o '[0-9]* actions, [0-9]* pages, [0-9]* closed' "$build/soak-$s.log"))"
    else
        echo "seed $s: FAILED"
        grep -E 'FAIL|Loc' "$build/soak-$s.log" || tail -n 20 "$build/soak-$s.log"
        failed=$((failed + 1))
    fi
done
echo "$((seeds - failed)) passed, $failed failed"
((failed == 0))
