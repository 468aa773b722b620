#!/usr/bin/env bash
# Builds the whole test suite, the fuzz corpus replay and the short soak test with
# AddressSanitizer and UndefinedBehaviorSanitizer (g++) into build-asan/ (or
# $SANITIZE_BUILD_DIR) and runs it. Any finding fails the run: UBSan stops at the first
# report, ASan at the first error, and LeakSanitizer reports leaks at each test's exit.
# Suppressions for Qt's and the system libraries' one-off allocations, each with its reason,
# are in scripts/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${SANITIZE_BUILD_DIR:-build-asan}
# Warnings are errors in the normal build (scripts/build.sh); here they are not, because GCC's
# flow analysis over the sanitizers' instrumentation reports array bounds that do not exist
# (-Warray-bounds through qFromUnaligned, for one).
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDREL_WERROR=OFF \
    -DWENDREL_SANITIZE=ON -DWENDREL_BUILD_BENCH=OFF -DWENDREL_BUILD_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
ctest --output-on-failure -j"$(nproc)"
