#!/usr/bin/env bash
# Builds Qt 6 (qtbase) for 64-bit Windows once, from Debian's own source package of the same
# Qt version the host has, and installs it into a cache outside the work tree. A later run
# reuses the cache; it is rebuilt only when this script or the toolchain file changes.
#
#   scripts/build-windows-qt.sh        prints the prefix of the cross-built Qt on its last line
#
# Environment: WENDREL_CACHE (default ~/.cache/wendrel) holds the Qt prefix, the source
# package and the private apt lists; JOBS (default: number of CPUs) sets build parallelism.
# The build runs under `nice -n 19`, so it yields to other work on the machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake

qt_version=6.4.2
qt_source_version=6.4.2+dfsg-10   # Debian 12's qt6-base, the same as the host's qt6-base-dev
cache=${WENDREL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wendrel}
prefix=$cache/qt-$qt_version-mingw
# Shared release build of Core, Gui, Widgets and Test with the platform plugins, the styles
# and the image formats; the third-party libraries Qt bundles are built in, so nothing of the
# host leaks in. Debian's source has no wintab.h (tablet events). Direct2D stays on: without
# it the Windows platform plugin does not link in this Qt version.
configure_options=(
    -release -shared -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests
    -no-opengl -no-icu -no-dbus -no-pkg-config
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-tabletevent -no-feature-androiddeployqt
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
    -- -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_zstd=OFF
)
# The cache is rebuilt when the recipe changes: the source version, the options or the
# toolchain file (its contents, wherever the work tree is).
recipe=$( (echo "$qt_source_version ${configure_options[*]//$toolchain/toolchain}" \
    && cat "$toolchain") | sha256sum | cut -c1-16)

if [ -f "$prefix/.recipe" ] && [ "$(cat "$prefix/.recipe")" = "$recipe" ]; then
    echo "Cross-built Qt is cached in $prefix" >&2
    echo "$prefix"
    exit 0
fi

host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ "$host_qt" != "$qt_source_version" ]; then
    echo "build-windows-qt: the host has qt6-base-dev '$host_qt', the recipe needs" \
        "$qt_source_version (the host's Qt tools must match the cross-built Qt)" >&2
    exit 1
fi

# The CPU time, user and system, of this script's finished child processes, in whole seconds,
# into $cpu. `times` runs in this shell: in a subshell it would count only the subshell's.
children_cpu() {
    local file
    file=$(mktemp)
    times >"$file"
    cpu=$(tail -n 1 "$file" | awk '{ t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%d", t }')
    rm -f "$file"
}

echo "Building Qt $qt_version for Windows into $prefix (about 30 minutes on 2 cores)" >&2
start=$SECONDS
children_cpu
start_cpu=$cpu

# The source package, fetched with a private apt source list, lists folder and cache, so the
# system's apt configuration and package lists stay as they are.
apt_dir=$cache/apt-src
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/download"
cat >"$apt_dir/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian-security bookworm-security main
LIST
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=-
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
# As root, apt would hand the download to its _apt user, which may not enter this folder.
[ "$(id -u)" -ne 0 ] || apt_opts+=(-o APT::Sandbox::User=root)
dsc=$apt_dir/download/qt6-base_$qt_source_version.dsc
if [ ! -f "$dsc" ]; then
    apt-get "${apt_opts[@]}" update >&2
    (cd "$apt_dir/download" && apt-get "${apt_opts[@]}" source --download-only \
        "qt6-base=$qt_source_version" >&2)
fi

work=$cache/qt-build
rm -rf "$work" "$prefix.new"
mkdir -p "$work"
dpkg-source --no-check -x "$dsc" "$work/src" >&2

cd "$work"
mkdir build && cd build
nice -n 19 "$work/src/configure" -prefix "$prefix.new" "${configure_options[@]}" >&2
nice -n 19 cmake --build . --parallel "${JOBS:-$(nproc)}" >&2
nice -n 19 cmake --install . >&2

echo "$recipe" >"$prefix.new/.recipe"
rm -rf "$prefix"
mv "$prefix.new" "$prefix"
cd "$cache"
rm -rf "$work"
children_cpu
echo "Qt for Windows built in $((SECONDS - start)) s, $((cpu - start_cpu)) CPU-seconds;" \
    "$(du -sh "$prefix" | cut -f1) in $prefix" >&2
echo "$prefix"
