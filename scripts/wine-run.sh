#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, as CTest's emulator and for the
# Windows test script:
#
#   scripts/wine-run.sh PROGRAM.exe [argument ...]
#
# - The Qt and MinGW run-time DLLs are found through WINEPATH (WENDREL_QT_WINDOWS_PREFIX is the
#   cross-built Qt; scripts/build-windows.sh sets it).
# - Wine hands no QT_* variables to Windows programs, but passes WINEQT_* ones on as QT_*;
#   every QT_* variable is passed on that way.
# - A QtTest program (tst_*) writes its log to a file, printed afterwards: under Wine, QtTest
#   writes nothing to a standard output that is not a console.
# The Wine prefix is WINEPREFIX, by default a private one in Wendrel's cache.
set -euo pipefail
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || { echo "wine-run: $wine is missing (package wine64)" >&2; exit 2; }
: "${WENDREL_QT_WINDOWS_PREFIX:?wine-run: set WENDREL_QT_WINDOWS_PREFIX to the cross-built Qt}"
cache=${WENDREL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wendrel}
export WINEPREFIX=${WINEPREFIX:-$cache/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko download prompts when Wine sets up a new prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

gcc_dll_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_dll_dir=/usr/x86_64-w64-mingw32/lib
# A new prefix maps drive Z: to the root folder, so every Linux path has a Windows name.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    timeout -k 10 300 "$wine" wineboot --init >/dev/null 2>&1
    # A crash ends the program with Wine's backtrace instead of a dialog that waits for a click.
    timeout -k 10 60 "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
        /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
fi
WINEPATH="$(winpath "$WENDREL_QT_WINDOWS_PREFIX/bin");$(winpath "$gcc_dll_dir");$(winpath "$pthread_dll_dir")"
export WINEPATH
while IFS='=' read -r name _; do
    case $name in QT_*) export "WINE$name=${!name}" ;; esac
done < <(env)

program=$1
shift
case $(basename "$program") in
tst_*)
    log=$(mktemp --suffix=.txt)
    trap 'rm -f "$log"' EXIT
    # Wine now and then ends a program at once, before it has run a line of its own, when
    # it starts side by side with another; a test program that wrote no log at all is
    # therefore started once more, and says so.
    for attempt in 1 2; do
        status=0
        "$wine" "$program" "$@" -o "$(winpath "$log"),txt" || status=$?
        if [ "$status" -eq 0 ] || [ -s "$log" ] || [ "$attempt" -eq 2 ]; then
            break
        fi
        echo "wine-run: $(basename "$program") ended with status $status before writing" \
            "its log; starting it once more" >&2
    done
    tr -d '\r' <"$log"
    exit $status
    ;;
*)
    exec "$wine" "$program" "$@"
    ;;
esac
