#!/usr/bin/env bash
# Runs every libFuzzer target for a bounded time and keeps its corpus minimised in the repo.
#
#   fuzz/run-fuzzers.sh [seconds per target, default 60] [target ...]
#
# Builds the targets with clang 14 (installed here if missing) under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (or $FUZZ_BUILD_DIR), fuzzes each target from
# its stored corpus fuzz/corpus/<target>/, then merges what it found back into that folder,
# keeping only inputs that add coverage. A failing property or a crash stops with the input
# saved as build-fuzz/crash-*; the script then exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(numberread numberformat transcalc coilcalc calcline)
root=$(pwd)
build=$(realpath -m "${FUZZ_BUILD_DIR:-build-fuzz}")

scripts/install-deps.sh clang-14 libclang-rt-14-dev

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
    -DWENDREL_SANITIZE=ON -DWENDREL_FUZZ_LIBFUZZER=ON \
    -DWENDREL_BUILD_TESTS=OFF -DWENDREL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LC_ALL=C.UTF-8
for t in "${targets[@]}"; do
    corpus=$root/fuzz/corpus/$t
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$corpus" "$work/found" "$work/merged"
    maxlen=256
    [ "$t" = calcline ] && maxlen=1024
    echo "== $t: fuzzing ${seconds}s"
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="$maxlen" \
        -artifact_prefix="$build/" -print_final_stats=1 "$work/found" "$corpus" 2>&1 | tail -n 12
    # Keep the smallest set of inputs that covers everything seen: stored and new ones.
    "$build/fuzz/fuzz_$t" -merge=1 -max_len="$maxlen" "$work/merged" "$corpus" "$work/found" \
        2>&1 | tail -n 1
    rm -f "$corpus"/*
    cp "$work/merged"/* "$corpus"/
    echo "== $t: $(ls "$corpus" | wc -l) inputs kept ($(du -sh "$corpus" | cut -f1))"
    rm -rf "$work"
    trap - EXIT
done
