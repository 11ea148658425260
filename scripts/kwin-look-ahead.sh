#!/usr/bin/env bash
# The KWin plugin and tethra against Debian unstable's KWin, as a look ahead
# (not part of the test command: unstable changes daily): makes unstable's
# root filesystem when missing, builds the plugin and the probe there and
# the native tethra here, and runs the kwin_plugin and kwin_tethra suites on
# two outputs. Needs root.
#
#     bash scripts/kwin-look-ahead.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/kwin-sid"
bash "$root/scripts/build-kwin-plugin.sh" sid "$build" -DTETHRA_KWIN_PROBE=ON >/dev/null
bash "$root/scripts/build.sh" native tethra >/dev/null
status=0
for suite in kwin_plugin kwin_tethra; do
    /usr/bin/python3 "$root/tests/e2e/run_suite.py" --suite "$suite" --backend kwin --root-filesystem sid \
        --kwin-build "$build" --program "$root/build/native/tethra" --output-count 2 || status=1
done
exit "$status"
