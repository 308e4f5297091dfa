#!/usr/bin/env bash
# The Debian package: "cpack" makes it from the build, it carries the files
# Debian asks of a package (changelog, copyright file, a manual page for each
# program) and recommends the fonts the program draws with, and Debian's
# checker lintian finds no error in it. lintian's report is shown.
set -uo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package_test: $*" >&2
  exit 1
}
command -v lintian >/dev/null || fail "lintian is missing (scripts/setup installs it)"

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  fail "cpack failed"
}
deb="$(ls "$work"/*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || fail "cpack made no package"

files="$(dpkg-deb -c "$deb")"
for f in ./usr/share/doc/talvo75/copyright ./usr/share/doc/talvo75/changelog.Debian.gz \
  ./usr/share/man/man1/talvo75.1.gz ./usr/share/man/man1/talvo75-controller-sim.1.gz \
  ./usr/bin/talvo75 ./usr/bin/talvo75-controller-sim; do
  grep -q " $f\$" <<<"$files" || fail "not in the package: $f"
done
recommends="$(dpkg-deb -f "$deb" Recommends)"
for p in fonts-dejavu-core fonts-liberation2 fonts-urw-base35; do
  grep -qw -- "$p" <<<"$recommends" || fail "the package does not recommend $p: $recommends"
done
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 1 ] || fail "the package has no extended description"

echo "lintian $(basename "$deb"):"
lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1 | grep -v "root privileges"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian reports errors"
