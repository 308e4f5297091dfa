#!/usr/bin/env bash
# The program itself under the users' German locale, where the C library
# reads and writes a decimal comma: it starts on an example drawing with a
# settings file whose numbers have decimals, is ended as a logout ends it
# (SIGTERM, which saves the settings), and must have read each number as
# the number it is: the saved file gives them back with their decimal point.
# A conversion by the process locale (the C numbers not set back after the
# application object, or a reading past the number module) reads "4.75" as
# 4 or writes "4,75".
set -uo pipefail
build="$(cd "$1" && pwd)"
program="$build/bin/talvo75"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "german_numbers_test: $*" >&2
  exit 1
}
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  [ -z "${ZARN_REQUIRE_LOCALES:-}" ] || fail "de_DE.UTF-8 is not installed, and this run requires it (scripts/setup)"
  echo "german_numbers_test: de_DE.UTF-8 is not installed: skipped"
  exit 77
fi
drawing="$(ls "$build"/bin/Beispiele/*.cad | head -n 1)"
[ -f "$drawing" ] || fail "no example drawing in $build/bin/Beispiele"
mkdir -p "$work/home" "$work/run" "$work/tmp"
chmod 700 "$work/run"
ini="$work/home/.local/share/zarn/zarn75/FENTRO_Zudida.ini"

# A sanitizer build's options (its suppressions, the status a report ends
# with) go with the program into the bare environment.
sanitizer_options=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS TSAN_OPTIONS; do
  [ -n "${!name:-}" ] && sanitizer_options+=("$name=${!name}")
done

# Starts the program on the drawing, waits until it runs (its single-copy
# lock is there) and a little more, so that it hears the request to end,
# and ends it; its exit status is the function's.
run_and_end() {
  (cd "$work/home" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    TMPDIR="$work/tmp" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
    "${sanitizer_options[@]}" "$program" "$drawing") >"$work/out" 2>&1 &
  local pid=$! waited=0
  until compgen -G "$work/run/*.lock" >/dev/null || compgen -G "$work/tmp/*.lock" >/dev/null; do
    sleep 0.2
    waited=$((waited + 1))
    if [ "$waited" -gt 300 ] || ! kill -0 "$pid" 2>/dev/null; then
      kill -KILL "$pid" 2>/dev/null
      cat "$work/out"
      fail "the program did not start"
    fi
  done
  sleep 3
  kill -TERM "$pid"
  local waited_end=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.2
    waited_end=$((waited_end + 1))
    if [ "$waited_end" -gt 300 ]; then
      kill -KILL "$pid"
      cat "$work/out"
      fail "the program did not end on SIGTERM"
    fi
  done
  wait "$pid"
}

# The first start makes the user's settings file.
run_and_end || { cat "$work/out"; fail "the first start failed"; }
[ -f "$ini" ] || fail "the first start wrote no settings file"
# Decimals in a single value and in a list, one of them without its 0.
sed -i 's/^AnglePerPulse=.*/AnglePerPulse= 4.75\r/; s/^InspectionInterval=.*/InspectionInterval= 1.5 2.25 0.125\r/' "$ini"
tr -d '\r' <"$ini" | grep -qx 'AnglePerPulse= 4.75' && tr -d '\r' <"$ini" | grep -qx 'InspectionInterval= 1.5 2.25 0.125' ||
  fail "the settings file has no AnglePerPulse or InspectionInterval to set"
run_and_end || { cat "$work/out"; fail "the second start failed"; }
# The file's lines end with CR LF.
tr -d '\r' <"$ini" >"$work/saved"
grep -qx 'AnglePerPulse= 4.75' "$work/saved" && grep -qx 'InspectionInterval= 1.5 2.25 .125' "$work/saved" || {
  grep -E '^(AnglePerPulse|InspectionInterval)=' "$work/saved" >&2
  fail "the numbers read under de_DE.UTF-8 came back otherwise (expected 4.75 and 1.5 2.25 .125)"
}
echo "german_numbers_test: the decimals read and written back under de_DE.UTF-8"
