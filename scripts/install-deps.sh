#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Wendrel needs, and the
# extra packages named as arguments (for the benchmark and fuzzing scripts).
# Idempotent: packages already present are left as they are; apt-get update runs at most once.
# Installing needs root: run as root, or as a user that may use sudo (sudo is used only when
# not root, and only when packages are missing).
#
#   scripts/install-deps.sh [extra package ...]
set -euo pipefail
packages=(
    cmake g++ make pkg-config
    qt6-base-dev            # Qt 6 Core, Gui, Widgets, Test and the offscreen/xcb platforms
    libgl-dev               # OpenGL headers that Qt6Gui's CMake package asks for
    fonts-wine              # Tahoma with Cyrillic glyphs
    qt6-translations-l10n   # Qt's own texts (context menus, dialogs) in the user's language
    desktop-file-utils appstream   # validators for the installed desktop entry and metainfo
    man-db                  # man, which checks the manual pages
    dpkg-dev file           # the Debian package: dpkg-shlibdeps finds its dependencies
    lintian devscripts      # the package test: lintian, and hardening-check from devscripts
    libbenchmark-dev        # Google Benchmark for bench/
    clang-format
    "$@"
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    asroot=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "install-deps.sh: these Debian packages are missing: ${missing[*]}" >&2
            echo "Installing them needs root, and sudo is not installed: run this script as root," >&2
            echo "or install them as root with: apt-get install ${missing[*]}" >&2
            exit 1
        fi
        asroot=(sudo)
    fi
    "${asroot[@]}" apt-get update
    "${asroot[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}"
fi
