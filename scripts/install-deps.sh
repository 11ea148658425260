#!/usr/bin/env bash
# Installs everything Tethra's build, run and tests need, from Debian's
# packages. Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
    cmake make g++ clang clang-tidy cppcheck libclang-rt-14-dev
    googletest libgtest-dev
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
    wine wine64 fonts-wine
    pkg-config libx11-dev libxi-dev libxrandr-dev libxft-dev libfontconfig-dev fonts-dejavu-core
    xvfb x11-utils x11-xserver-utils imagemagick
    xserver-xorg-core xserver-xorg-video-dummy openbox fvwm3 herbstluftwm i3-wm xfwm4 dbus
    python3 python3-xlib git
    libxtst-dev gnuplot-nox   # the benchmark's measuring tool and its plot
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
