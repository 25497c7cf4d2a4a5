#!/usr/bin/env bash
# Usage: packaging/test-installed.sh DEB
# On a machine where Zapquil is not installed (a fresh root of scripts/fresh-root): installs
# DEB with apt, which must bring everything the program needs, then runs the installed
# program as an unprivileged user under Xvfb and saves a comic into that user's Pictures folder.
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/packages.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

! command -v zapquil >/dev/null || fail "zapquil is installed already"
apt-get update -q
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb"
missing=$(ldd /usr/bin/zapquil | grep 'not found' || true)
[ -z "$missing" ] || fail "the package left libraries out: $missing"
# The Qt plugin that draws on X must find its libraries from the package's dependencies alone.
missing=$(find /usr/lib -path '*qt6/plugins/platforms/libqxcb.so' -exec ldd {} + | grep 'not found' || true)
[ -z "$missing" ] || fail "Qt's X11 plugin lacks libraries: $missing"

install_missing_packages "${ZAPQUIL_DISPLAY_PACKAGES[@]}" file
home=$(mktemp -d)
chown 65534:65534 "$home"
chmod 755 "$home"
bash "$here/export-and-save.sh" /usr/bin/zapquil "$home"
rm -rf "$home"
