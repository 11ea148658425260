#!/usr/bin/env bash
# Installs, from Debian's packages, what one job of Tethra needs:
#
#     bash scripts/install-deps.sh [JOB]          installs what is missing
#     bash scripts/install-deps.sh --list [JOB]   prints the job's packages, one a line
#
# JOB      what for                                          the script that asks for it
# run      build and run the native tethra                   scripts/run.sh
# wine     build tethra.exe and run it under Wine            scripts/run.sh --wine
# test     every test, the fuzzing and the static analysis   scripts/test.sh (the default JOB)
# bench    the benchmark                                     scripts/bench.sh
# release  the release archives and the .deb                 scripts/release.sh
#
# Safe to run again: nothing is fetched when everything is there.
set -euo pipefail

# One group of packages a line, after the part it belongs to. A job takes
# the parts below; test takes every line.
#   run: the native program; mingw: the cross compiler of tethra.exe;
#   wine: Wine to run it; bench: the benchmark's; release: the archives' and
#   the package's; test: what only the tests use.
groups=(
    "run: g++ make cmake pkg-config"
    "run: libx11-dev libx11-xcb-dev libxi-dev libxrandr-dev libxfixes-dev libxft-dev libfontconfig-dev"
    "run: libglib2.0-dev"   # GDBus, to reach the GNOME Shell extension
    "run: fonts-dejavu-core"   # the stop window's label
    "mingw: g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev"
    "wine: wine wine64 fonts-wine"
    "bench: googletest libgtest-dev"   # bench.sh builds the tests beside its programs
    "bench: xvfb python3 python3-xlib"
    "bench: libxtst-dev gnuplot-nox"   # the benchmark's measuring tool and its plot
    "bench: gnome-shell xwayland gjs dbus-daemon libglib2.0-bin util-linux iproute2"   # the GNOME Shell session
    "bench: python3-gi gir1.2-glib-2.0"   # the harness's session bus
    "release: git python3 lintian dpkg-dev"
    "test: clang clang-tidy cppcheck libclang-rt-14-dev"
    "test: clang-format"
    "test: groff-base"   # the man page's check
    "test: x11-utils x11-xserver-utils imagemagick"
    "test: libxtst-dev"   # the flood of motion of the event loop's suite
    "test: xserver-xorg-core xserver-xorg-video-dummy openbox"
    # the stop window under every window manager Debian ships; marco reads a
    # schema of mate-settings-daemon-common's, kwin_x11 draws no title bar
    # without kwin-style-breeze
    "test: fvwm3 herbstluftwm i3-wm xfwm4 dbus fluxbox icewm metacity marco mate-settings-daemon-common"
    "test: awesome jwm mutter kwin-x11 kwin-style-breeze"
    "test: mmdebstrap"   # the Debian 13 root filesystems of scripts/make-rootfs.sh
)

job="test"
list_only=0
if [ "${1:-}" = "--list" ]; then
    list_only=1
    shift
fi
if [ $# -gt 0 ]; then
    job="$1"
fi
case "$job" in
    run) parts="run" ;;
    wine) parts="run mingw wine" ;;
    bench) parts="run mingw wine bench" ;;
    release) parts="run mingw release" ;;
    test) parts="run mingw wine bench release test" ;;
    *)
        echo "install-deps.sh: unknown job '$job' (run, wine, test, bench or release)" >&2
        exit 2
        ;;
esac

packages=()
for group in "${groups[@]}"; do
    part="${group%%:*}"
    if [[ " $parts " == *" $part "* ]]; then
        read -r -a names <<<"${group#*:}"
        for name in "${names[@]}"; do
            if [[ " ${packages[*]} " != *" $name "* ]]; then
                packages+=("$name")
            fi
        done
    fi
done

if [ "$list_only" -eq 1 ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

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
echo "Installing for the $job job: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
