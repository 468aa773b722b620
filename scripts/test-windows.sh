#!/usr/bin/env bash
# Tests the Windows build of scripts/build-windows.sh under Wine (not a real Windows):
#
#   1. the QtTest suite, every test program under Wine on Qt's offscreen platform;
#   2. the window program opens its window on a private X display (Xvfb);
#   3. wendrel-calc.exe answers byte for byte as the Linux build does, on the README's
#      examples and on a batch of several thousand requests;
#   4. the installer installs silently (/S) into a new Wine prefix; the installed program
#      starts from its Start-menu folder's target with nothing but its own folder to load
#      from, and the uninstaller removes it again.
#
#   scripts/test-windows.sh
#
# Every Wine run has a time limit; each step prints how long it took, and a failed check
# prints what it saw.
# The Linux wendrel-calc is taken from build/ (built there when missing). Wine keeps its
# state in a prefix in Wendrel's cache (WENDREL_CACHE, default ~/.cache/wendrel) and in a
# temporary one for the installer, removed afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=$root/build-windows
version=$(sed -n 's/^project(Wendrel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
setup=$build/wendrel-$version-setup.exe
wine=/usr/lib/wine/wine64

step_name=
step_start=
step_done() {
    [ -z "$step_name" ] || echo "-- $step_name: $((SECONDS - step_start)) s"
    step_name=
}
fail() {
    step_done
    echo "test-windows: FAILED: $*" >&2
    exit 1
}
step() {
    step_done
    step_name=$*
    step_start=$SECONDS
    echo "== $*"
}

scripts/install-deps.sh wine64 xvfb xauth xdotool x11-utils

[ -f "$setup" ] || fail "$setup is missing; run scripts/build-windows.sh first"
qt=$(sed -n 's/^WENDREL_QT_WINDOWS_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -d "$qt" ] || fail "the cross-built Qt of $build is missing; run scripts/build-windows.sh"
export WENDREL_QT_WINDOWS_PREFIX=$qt
cache=${WENDREL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wendrel}
export WINEPREFIX=$cache/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# The longest a Wine program may take, in seconds; a cold Wine on a busy machine is slow.
limit=${WENDREL_WINE_TIMEOUT:-300}
tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    for prefix in "$WINEPREFIX" "$tmp/prefix"; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A Windows program that crashes ends with its exception code and Wine's backtrace on its
# output, instead of waiting for a click on Wine's crash dialog.
no_crash_dialog() {
    WINEPREFIX=$1 timeout -k 10 "$limit" "$wine" reg add 'HKCU\Software\Wine\WineDbg' \
        /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
}

# Wine sets up a new prefix on first use, which takes a while; done once, before the tests
# run side by side.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    step "Setting up the Wine prefix $WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    timeout -k 10 "$limit" "$wine" wineboot --init >/dev/null 2>&1 ||
        fail "wineboot could not set up $WINEPREFIX"
    timeout -k 10 "$limit" /usr/lib/wine/wineserver -w || fail "Wine did not settle in $WINEPREFIX"
fi
no_crash_dialog "$WINEPREFIX" || fail "could not turn off Wine's crash dialog in $WINEPREFIX"

step "The test suite under Wine"
(cd "$build" && ctest --output-on-failure -j2 --timeout "$limit") || fail "the test suite under Wine"

# A private X display for the window. Without a window manager the window is mapped as soon
# as the program shows it.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$display" ] || fail "Xvfb did not start on :$display"

# Wine programs started from here on find the display: a Wine desktop that one of them opens
# is then on the display, too.
export DISPLAY=:$display

# Starts a Windows program in the Wine prefix PREFIX on the X display and waits (up to two
# minutes, for a cold Wine) until it shows a window of the given class; leaves the window's
# size in $size, then ends every program in the prefix.
#
#   expect_window PREFIX CLASS COMMAND [ARGUMENT ...]
#
# A Wine program joins the desktop of its prefix's running Wine server, and that server
# outlives its last program by a while. A desktop opened by a program started without a
# display (the test suite, a console program) shows no window on X, so the program starts
# only after that server has ended. The program may also be started through a
# launcher that ends before the window shows: the wait ends early only when nothing runs in
# the prefix any more.
expect_window() {
    local prefix=$1 class=$2
    shift 2
    WINEPREFIX=$prefix timeout 60 /usr/lib/wine/wineserver -w ||
        WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix "$@" >"$tmp/window.log" 2>&1 &
    local pid=$! watcher='' window='' start=$SECONDS launcher=running
    while ((SECONDS - start < 120)); do
        window=$(xdotool search --onlyvisible --classname "$class" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        if [ -z "$watcher" ] && ! kill -0 "$pid" 2>/dev/null; then
            WINEPREFIX=$prefix /usr/lib/wine/wineserver -w &
            watcher=$!
        elif [ -n "$watcher" ] && ! kill -0 "$watcher" 2>/dev/null; then
            break
        fi
        sleep 0.5
    done
    if [ -z "$window" ]; then
        kill -0 "$pid" 2>/dev/null || { wait "$pid" && launcher="ended" || launcher="ended with status $?"; }
        {
            echo "No visible window of class $class after $((SECONDS - start)) s; the launcher $launcher."
            echo "The windows on the display:"
            xwininfo -root -tree | sed -n 's/^     //p'
            echo "Its output:"
            cat "$tmp/window.log"
        } >&2
    else
        size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    fi
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -z "$watcher" ] || wait "$watcher" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$window" ]
}

step "The window under Wine on Xvfb"
expect_window "$WINEPREFIX" wendrel.exe timeout -k 10 "$limit" scripts/wine-run.sh "$build/bin/wendrel.exe" ||
    fail "wendrel.exe showed no window"
echo "wendrel.exe opened its window ($size)"

step "wendrel-calc.exe answers as the Linux build does"
linux_calc=$root/build/tools/wendrel-calc/wendrel-calc
if [ ! -x "$linux_calc" ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDREL_WERROR=ON >/dev/null
    nice -n 19 cmake --build build --target wendrel-calc -j"$(nproc)" >/dev/null
fi
# The README's examples, then a batch: every text number in both languages and the other
# requests over ranges of values, with both separators and with the system's.
sed -n "s/^    \\\$ echo '\\(.*\\)' | wendrel-calc\$/\\1/p" README.md >"$tmp/readme.jsonl"
sed -n "s/^    \\\$ printf '%s\\\\n' \\(.*\\) | wendrel-calc\$/\\1/p" README.md |
    xargs -n 1 printf '%s\n' >>"$tmp/readme.jsonl"
[ "$(wc -l <"$tmp/readme.jsonl")" -ge 9 ] || fail "found too few examples in README.md"
{
    for language in 0 1; do
        for number in $(seq 0 3000); do
            echo "{\"calc\":\"text\",\"number\":$number,\"language\":$language}"
        done
    done
    for sep in ',' '.'; do
        for value in 0 0.004 0.005 0.125 0.5 1 9.995 10 99.95 100 1234.5678 -3.25 1e300 1e-300; do
            echo "{\"calc\":\"format\",\"value\":$value,\"separator\":\"$sep\"}"
            echo "{\"calc\":\"plain\",\"value\":$value,\"separator\":\"$sep\"}"
        done
        for text in "12,5" "12.5" "" "," "1,2,3" "abc" "0005" "-7" "1e3" "  8 " "999999999999"; do
            echo "{\"calc\":\"read\",\"text\":\"$text\",\"separator\":\"$sep\"}"
            for caret in 0 1 2 5; do
                echo "{\"calc\":\"filter\",\"text\":\"$text\",\"caret\":$caret,\"separator\":\"$sep\"}"
            done
        done
        for core in EI double-C UI C toroid; do
            for a in 10 25 40; do
                for b in 8 12 20; do
                    echo "{\"calc\":\"transformer\",\"core\":\"$core\",\"fields\":{\"editA\":\"$a\",\"editH\":\"32\",\"editB\":\"$b\",\"editC\":\"38\"},\"cells\":{\"1,2\":\"12\",\"2,2\":\"2\",\"1,3\":\"6,3\",\"2,3\":\"0.5\"},\"separator\":\"$sep\"}"
                done
            done
            echo "{\"calc\":\"transformer\",\"core\":\"$core\",\"thickness\":1,\"fields\":{\"editA\":\"20\"},\"separator\":\"$sep\"}"
        done
        for coil in single multi; do
            for want in inductance turns; do
                for n in 0 10 78.1 500; do
                    echo "{\"calc\":\"coil\",\"coil\":\"$coil\",\"want\":\"$want\",\"fields\":{\"editN\":\"$n\",\"editInd\":\"100\",\"editL\":\"10\",\"editDk\":\"20\",\"editH\":\"5\",\"editDp\":\"0,3\"},\"separator\":\"$sep\"}"
                done
            done
        done
        for changed in editD1 editD2 editDk editH; do
            echo "{\"calc\":\"linkage\",\"changed\":\"$changed\",\"fields\":{\"editD1\":\"10\",\"editD2\":\"20\",\"editDk\":\"15\",\"editH\":\"5\"},\"separator\":\"$sep\"}"
        done
    done
    echo '{"calc":"format","value":2.5}'
    echo '{"calc":"read","text":"2,5"}'
    echo 'not json'
    echo '{"calc":"nothing"}'
    echo '{"calc":"text","number":"780"}'
    printf '{"calc":"text","number":780,"language":1,"id":"crlf"}\r\n'
    printf '\n   \n'
    printf '{"calc":"read","text":"1,5","separator":",","id":"last line, no newline"}'
} >"$tmp/batch.jsonl"
for input in readme batch; do
    status_linux=0 status_windows=0
    LC_ALL=C.UTF-8 "$linux_calc" <"$tmp/$input.jsonl" >"$tmp/$input.linux" || status_linux=$?
    LC_ALL=C.UTF-8 timeout -k 10 "$limit" scripts/wine-run.sh "$build/bin/wendrel-calc.exe" \
        <"$tmp/$input.jsonl" >"$tmp/$input.windows" || status_windows=$?
    if ! cmp "$tmp/$input.linux" "$tmp/$input.windows"; then
        diff "$tmp/$input.linux" "$tmp/$input.windows" | cut -c 1-300 | head -n 40 >&2 || true
        fail "wendrel-calc.exe answers differ from Linux on the $input requests"
    fi
    [ "$status_linux" = "$status_windows" ] ||
        fail "wendrel-calc.exe exits with $status_windows, Linux with $status_linux ($input)"
    echo "$(wc -l <"$tmp/$input.jsonl") $input requests: identical answers ($(wc -c <"$tmp/$input.linux") bytes), exit status $status_linux"
done

step "The installer, silent, in a new Wine prefix"
install_prefix=$tmp/prefix
(
    export WINEPREFIX=$install_prefix
    unset WINEPATH
    timeout -k 10 "$limit" "$wine" wineboot --init >/dev/null 2>&1
    no_crash_dialog "$install_prefix"
    timeout -k 10 "$limit" "$wine" "$setup" /S
    timeout -k 10 "$limit" /usr/lib/wine/wineserver -w
) || fail "the installer failed"
installed="$install_prefix/drive_c/Program Files/Wendrel"
menu="$install_prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Wendrel"
for file in wendrel.exe wendrel-calc.exe Uninstall.exe Qt6Widgets.dll platforms/qwindows.dll \
    fonts/tahoma.ttf translations/qtbase_ru.qm doc/USER-GUIDE.md doc/USER-GUIDE.ru.md; do
    [ -f "$installed/$file" ] || fail "the installer left out $file"
done
[ -f "$menu/Wendrel.lnk" ] || fail "no Start-menu entry $menu/Wendrel.lnk"
[ "$(find "$menu" -name '*.lnk' | wc -l)" -eq 4 ] ||
    fail "the Start-menu folder should hold the program, two guides and the uninstaller"
WINEPREFIX=$install_prefix timeout -k 10 "$limit" "$wine" reg query \
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Wendrel' /v DisplayVersion |
    grep -q "$version" || fail "no entry in the list of installed programs"

# The installed programs load only what their own folder holds (no WINEPATH).
answer=$(echo '{"calc":"text","number":780,"language":1}' |
    WINEPREFIX=$install_prefix timeout -k 10 "$limit" "$wine" "$installed/wendrel-calc.exe")
[ "$answer" = '{"text":"Расчет выполнен"}' ] || fail "installed wendrel-calc.exe answered '$answer'"
expect_window "$install_prefix" wendrel.exe timeout -k 10 "$limit" "$wine" "$installed/wendrel.exe" ||
    fail "the installed wendrel.exe showed no window"
echo "The installed wendrel.exe opened its window ($size)"

(
    export WINEPREFIX=$install_prefix
    timeout -k 10 "$limit" "$wine" "$installed/Uninstall.exe" /S "_?=C:\\Program Files\\Wendrel"
    timeout -k 10 "$limit" /usr/lib/wine/wineserver -w
) || fail "the uninstaller failed"
[ ! -e "$installed/wendrel.exe" ] && [ ! -e "$menu" ] ||
    fail "the uninstaller left the program or its Start-menu folder"
echo "Installed, started and uninstalled"
step_done
echo "test-windows: all passed in $SECONDS s"
