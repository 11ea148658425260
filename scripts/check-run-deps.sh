#!/usr/bin/env bash
# Shows that the run job's packages (scripts/install-deps.sh --list run) are
# all that a bare Debian 12 needs to build and run tethra, and what they
# cost. Run on demand, not by the test command:
#
#     sudo bash scripts/check-run-deps.sh
#
# In a minimal Debian 12 root made by mmdebstrap (variant minbase, from
# Debian's mirrors; nothing of it is kept) it installs those packages alone,
# builds the committed HEAD's tethra there with the tests off and runs
# `tethra --version`; then prints what the packages took to download (the
# .debs) and to install (their Installed-Size), in MB of 10^6 bytes.
# Needs mmdebstrap, and root, or user namespaces for its unshare mode.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if ! command -v mmdebstrap >/dev/null; then
    echo "check-run-deps: mmdebstrap not found (sudo apt-get install mmdebstrap)" >&2
    exit 1
fi
mapfile -t packages < <(bash "$root/scripts/install-deps.sh" --list run)
commit="$(git -C "$root" rev-parse HEAD)"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tethra-run-deps.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
# Readable from inside mmdebstrap's namespace when it runs unprivileged.
chmod 0755 "$scratch"
git -C "$root" archive --format=tar --prefix=tethra/ "$commit" >"$scratch/source.tar"

# Runs on the finished root (inside.sh ROOT SOURCE_TAR FIGURES PACKAGE...), in
# mmdebstrap's customize phase, while the root's package lists are still there.
cat >"$scratch/inside.sh" <<'EOF'
set -euo pipefail
target="$1"
source_tar="$2"
figures="$3"
shift 3
in_root() {
    chroot "$target" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
installed_kib() {
    in_root dpkg-query -W -f='${Installed-Size}\n' | awk '{ total += $1 } END { print total }'
}

before="$(installed_kib)"
in_root apt-get install --no-install-recommends --print-uris -qq "$@" >"$target/tmp/uris"
debs="$(grep -c '\.deb ' "$target/tmp/uris" || true)"
download="$(awk '/\.deb / { total += $3 } END { print total + 0 }' "$target/tmp/uris")"
echo "== installing the run job's packages: $*"
in_root apt-get install -y -qq --no-install-recommends "$@" >/dev/null
after="$(installed_kib)"
awk -v debs="$debs" -v download="$download" -v installed="$((after - before))" 'BEGIN {
    printf "run job: %d packages, %.1f MB to download, %.1f MB installed\n", debs, download / 1e6,
        installed * 1024 / 1e6
}' | tee "$figures"

echo "== building tethra with the tests off"
tar -C "$target/tmp" -xf "$source_tar"
in_root cmake -S /tmp/tethra -B /tmp/tethra/build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
in_root cmake --build /tmp/tethra/build -j "$(nproc)" --target tethra >/dev/null
echo "== tethra --version in the root"
version="$(in_root /tmp/tethra/build/tethra --version)"
echo "$version"
expected="tethra $(tr -d '\n' <"$target/tmp/tethra/VERSION")"
if [ "$version" != "$expected" ]; then
    echo "check-run-deps: tethra --version printed '$version', not '$expected'" >&2
    exit 1
fi
EOF

echo "check-run-deps: Debian 12 minbase with the run job's packages, commit $commit"
mmdebstrap --quiet --variant=minbase \
    --customize-hook="bash '$scratch/inside.sh' \"\$1\" '$scratch/source.tar' '$scratch/figures' ${packages[*]}" \
    bookworm /dev/null
echo "== on a bare Debian 12 ($(date -u +%F), bash scripts/check-run-deps.sh):"
cat "$scratch/figures"
