#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Wendrel needs, and the
# extra packages named as arguments (for the benchmark and fuzzing scripts).
# Idempotent: packages already present are left as they are; apt-get update runs at most once.
#
#   scripts/install-deps.sh [extra package ...]
set -euo pipefail
packages=(
    cmake g++ make pkg-config
    qt6-base-dev            # Qt 6 Core, Gui, Widgets, Test and the offscreen/xcb platforms
    libgl-dev               # OpenGL headers that Qt6Gui's CMake package asks for
    fonts-wine              # Tahoma with Cyrillic glyphs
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
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
