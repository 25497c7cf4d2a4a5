#!/usr/bin/env bash
# Packs the .deb and runs Debian's own checker on it: no error, no warning.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
lintian --fail-on error,warning --display-info "$work"/zapquil_*.deb
