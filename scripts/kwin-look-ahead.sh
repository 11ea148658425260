#!/usr/bin/env bash
# The KWin plugin against Debian unstable's KWin, as a look ahead (not part
# of the test command: unstable changes daily): makes unstable's root
# filesystem when missing, builds the plugin and the probe there and runs
# the kwin_plugin suite on two outputs. Needs root.
#
#     bash scripts/kwin-look-ahead.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/kwin-sid"
bash "$root/scripts/build-kwin-plugin.sh" sid "$build" -DTETHRA_KWIN_PROBE=ON >/dev/null
exec /usr/bin/python3 "$root/tests/e2e/run_suite.py" --suite kwin_plugin --backend kwin --root-filesystem sid \
    --kwin-build "$build" --output-count 2
