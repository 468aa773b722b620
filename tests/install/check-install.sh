#!/usr/bin/env bash
# Installs the build in $1 into a scratch root, as `cmake --install` does for a user, and
# checks what the desktop gets for the application id $2: the programs, the desktop entry,
# the metainfo and the themed icons, with both freedesktop validators.
set -euo pipefail
build=$1 id=$2
source "$(dirname "$0")/desktop-checks.sh"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

check_desktop_files "$root" "$id"
# The desktop entry, the metainfo and the icons found together, as a software centre reads them.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"
echo "desktop installation of $id: all checks passed"
