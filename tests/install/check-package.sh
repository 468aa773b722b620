#!/usr/bin/env bash
# Builds the Debian package from the build in $1 into a scratch folder and checks it: its
# metadata, that it holds exactly the installed files, the desktop files of application id
# $2 after unpacking, and that the unpacked programs start. $3 is the expected version.
set -euo pipefail
build=$1 id=$2 version=$3
source "$(dirname "$0")/desktop-checks.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$scratch/cpack.log")"
deb=$scratch/out/wendrel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack wrote no $deb"

# Metadata: the dependencies come from the linked libraries, plus the interface font.
dpkg-deb -I "$deb" >/dev/null || fail "dpkg-deb cannot read $deb"
[ "$(dpkg-deb -f "$deb" Package)" = wendrel ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for dependency in fonts-wine libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF "$dependency" <<<"$names" || fail "Depends lacks $dependency: $depends"
done

# Contents: the two programs, the desktop files, the manual pages and the user guide, nothing
# else (no tests, no tools).
docs=$(dirname "$0")/../../docs
actual=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
expected=$(
    {
        echo ./usr/bin/wendrel
        echo ./usr/bin/wendrel-calc
        echo "./usr/share/applications/$id.desktop"
        echo "./usr/share/metainfo/$id.metainfo.xml"
        for size in "${icon_sizes[@]}"; do
            echo "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
        echo "./usr/share/icons/hicolor/scalable/apps/$id.svg"
        for dir in man1 ru/man1; do
            echo "./usr/share/man/$dir/wendrel.1.gz"
            echo "./usr/share/man/$dir/wendrel-calc.1.gz"
        done
        for file in "$docs"/USER-GUIDE.md "$docs"/USER-GUIDE.ru.md "$docs"/screenshot-*.png; do
            echo "./usr/share/doc/wendrel/$(basename "$file")"
        done
    } | sort
)
[ "$actual" = "$expected" ] || fail "package contents differ:$(diff <(echo "$expected") <(echo "$actual"))"

dpkg-deb -x "$deb" "$scratch/root"
check_desktop_files "$scratch/root" "$id"

# The unpacked program starts and keeps running until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$scratch/root/usr/bin/wendrel" || status=$?
[ "$status" = 124 ] || fail "the unpacked wendrel ended by itself with status $status"
# The unpacked command-line tool answers a request.
answer=$(echo '{"calc":"text","number":431,"language":1,"flag":1}' | "$scratch/root/usr/bin/wendrel-calc")
[ "$answer" = '{"text":"Wendrel"}' ] || fail "the unpacked wendrel-calc answered: $answer"
echo "package $(basename "$deb"): all checks passed"
