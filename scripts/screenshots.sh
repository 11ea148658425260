#!/usr/bin/env bash
# Takes the README's pictures of the real tethra.exe under Wine, on a private
# Xvfb display: docs/images/stop-window.png and docs/images/usage.png.
# Builds in build/mingw, or in TETHRA_BUILD_DIR when that is set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh test
bash scripts/build.sh mingw tethra probe launcher >/dev/null
build="${TETHRA_BUILD_DIR:-build/mingw}"
tools="$build/tests/e2e/tools"
# Debian's own python3, which has python3-xlib.
/usr/bin/python3 tests/e2e/screenshots.py --program "$build/tethra.exe" --tool probe="$tools/probe.exe" \
    --tool launcher="$tools/launcher.exe" --out docs/images
echo "Wrote docs/images/stop-window.png and docs/images/usage.png"
