#!/usr/bin/env bash
# A fresh clone: what scripts/run and scripts/install build is everything
# "cmake --install" and cpack take from the build, so that after scripts/run
# both commands of the README's Install section work. A fresh build folder is
# configured (nothing built in it); every file its install step takes from
# the build folder must be among what the scripts' targets make there. Then
# both commands run on the test's own build, as the README gives them.
set -uo pipefail
source="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "after_run_test: $*" >&2
  exit 1
}

# The targets each script builds.
targets_of() {
  sed -n 's/^cmake --build build --target \(.*\)$/\1/p' "$source/scripts/$1"
}
run_targets="$(targets_of run)"
install_targets="$(targets_of install)"
[ -n "$run_targets" ] || fail "scripts/run builds no named target"
[ -n "$install_targets" ] || fail "scripts/install builds no named target"

fresh="$work/fresh"
cmake -S "$source" -B "$fresh" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_BUILD_TESTS=OFF \
  -DZARN_BUILD_BENCH=OFF >"$work/configure.log" 2>&1 || {
  cat "$work/configure.log"
  fail "a fresh build folder does not configure"
}
# The files the install step copies out of the build folder that the build
# makes (not those the configuration wrote, nor the install scripts).
grep -rhoE '"'"$fresh"'/[^"$]+"' "$fresh" --include=cmake_install.cmake | tr -d '"' | sort -u |
  grep -v '/cmake_install\.cmake$' | while read -r file; do [ -e "$file" ] || echo "$file"; done >"$work/installed"
[ -s "$work/installed" ] || fail "the install step takes nothing from the build folder"
for script in run install; do
  targets="$([ "$script" = run ] && echo "$run_targets" || echo "$install_targets")"
  # shellcheck disable=SC2086
  # Every file the targets lead to, made on the way or as sources.
  ninja -C "$fresh" -t graph $targets >"$work/graph" 2>&1 || fail "ninja does not know $targets"
  grep -oE 'label="[^"]+"' "$work/graph" | sed 's/^label="//; s/"$//' >"$work/made"
  while read -r file; do
    rel="${file#"$fresh"/}"
    grep -qxF "$rel" "$work/made" || grep -qxF "$file" "$work/made" ||
      fail "after scripts/$script, the install step misses $rel: nothing of \"$targets\" makes it"
  done <"$work/installed"
done

# The README's commands on this build: scripts/install's install step into a
# prefix, and cpack in the build folder.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  fail "cmake --install failed"
}
(cd "$build" && cpack -B "$work/package") >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  fail "cpack failed"
}
ls "$work/package"/*.deb >/dev/null 2>&1 || fail "cpack made no package"
echo "after_run_test: scripts/run and scripts/install build what the install and cpack take"
