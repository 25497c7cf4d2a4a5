#!/usr/bin/env bash
# Packs the .deb, checks that apt resolves its dependencies, then runs the packaged program
# from a folder it may not write, as an unprivileged user, and saves a comic: the picture
# must land in that user's Pictures folder.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/zapquil_*.deb)
apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install $deb"; }
grep -q '^Inst zapquil\|zapquil is already the newest' "$work/apt.log" || { cat "$work/apt.log"; fail "apt would not install zapquil"; }

root="$work/root"
dpkg-deb -x "$deb" "$root"
for installed in usr/bin/zapquil usr/share/applications/org.zapquil.Zapquil.desktop \
    usr/share/metainfo/org.zapquil.Zapquil.metainfo.xml usr/share/icons/hicolor/48x48/apps/org.zapquil.Zapquil.png \
    usr/share/icons/hicolor/scalable/apps/org.zapquil.Zapquil.svg usr/share/doc/zapquil/copyright \
    usr/share/doc/zapquil/changelog.gz usr/share/man/man1/zapquil.1.gz; do
    [ -e "$root/$installed" ] || fail "the package lacks $installed"
done
chmod -R a-w "$root"

mkdir "$work/home"
chown 65534:65534 "$work/home"
chmod 755 "$work"
bash "$here/export-and-save.sh" "$root/usr/bin/zapquil" "$work/home"
