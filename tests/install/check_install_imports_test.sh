#!/usr/bin/env bash
# "talvo75 --check-install" on a DXF file, where no one is at the screen to
# answer the import's windows: the check answers them itself, names each on
# the terminal and ends. With the layers taken as the file has them (the
# first start's setting) the DXF is opened and the check passes; with the
# layers assigned by hand it names the assignment window it left with
# "Abbrechen", says the file was not opened and fails, but it ends. A plot
# ends as before. Each run is bounded: a check that waits in a window is
# killed after 60 s (a start takes a few seconds on a loaded machine).
set -uo pipefail
build="$(cd "$1" && pwd)"
program="$build/bin/talvo75"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check_install_imports_test: $*" >&2
  [ -f "$work/out" ] && cat "$work/out" >&2
  exit 1
}
examples="$build/bin/Beispiele"
dxf="$examples/Dxf_Hpgl/Beispiel Drehkontur.dxf"
plt="$examples/Dxf_Hpgl/Beispiel Drehkontur.plt"
[ -f "$dxf" ] && [ -f "$plt" ] || fail "no DXF or HPGL example in $examples/Dxf_Hpgl"
mkdir -p "$work/home" "$work/run" "$work/tmp"
chmod 700 "$work/run"

# The check on the file; its exit status is the function's (124 when the
# bound ended it).
check() {
  (cd "$work/home" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    TMPDIR="$work/tmp" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    timeout -s KILL 60 "$program" --check-install "$1") >"$work/out" 2>&1
}

check "$dxf"
rc=$?
[ "$rc" -ne 137 ] || fail "the check of the DXF file did not end (it waits in a window)"
grep -qF 'Fenster „Art der Layerzuordnung“: von der Installationsprüfung mit „OK“ beantwortet.' "$work/out" ||
  fail "the check does not name the import type window it answered"
[ "$rc" -eq 0 ] || fail "the check of the DXF file failed ($rc)"

check "$plt"
rc=$?
[ "$rc" -ne 137 ] || fail "the check of the plot did not end"

# Every kind the program opens by its extension, from the program's own
# list: each is judged by what opening it means (a CNC program is in the
# editor and has no drawing element), and each ends with the check's last
# line. A kind without a row here fails.
# Every row of the list counts, whatever its extension's length: a row this
# script cannot read fails it rather than going unseen.
source="$(dirname "$0")/../../src/files/file_commands.cpp"
list="$(sed -n '/^constexpr OpenByExtension kOpenByExtension\[\] = {$/,/^};$/p' "$source" | sed '1d;$d')"
[ -n "$list" ] || fail "no list of the kinds opened by their extension in src/files/file_commands.cpp"
kinds="$(printf '%s\n' "$list" | sed -nE 's/^ *\{"\.([A-Za-z0-9]+)", kFileKind.*$/\1/p')"
[ "$(printf '%s\n' "$kinds" | grep -c .)" -eq "$(printf '%s\n' "$list" | grep -c .)" ] ||
  fail "a row of the list is not of the form {\".EXT\", kFileKind…}: $list"
printf 'G90\r\nG00 X10 Y10\r\nG01 Z-1 F100\r\nG01 X20\r\nM30\r\n' >"$work/Lauf.znc"
cp "$examples/Beispiel Drehteil.cad" "$work/Vorlage.cdt"
for kind in $kinds; do
  # Each row: the kind's good file, and whether its broken form is a file
  # gone (a CNC program: any text is one).
  gone=0
  case "${kind^^}" in
    ZNC) file="$work/Lauf.znc" gone=1 ;;
    CAD) file="$examples/Beispiel Drehteil.cad" ;;
    CDT) file="$work/Vorlage.cdt" ;;
    DXF) file="$dxf" ;;
    PLT) file="$plt" ;;
    *) fail "the kind .$kind has no row in this test" ;;
  esac
  check "$file"
  rc=$?
  [ "$rc" -eq 0 ] || fail "the check of the .$kind file $file failed ($rc)"
  tail -n 1 "$work/out" | grep -qF 'Installationsprüfung beendet: alles in Ordnung.' ||
    fail "the check of the .$kind file does not end with its last line"
  # The same kind broken: not opened, said so, and the check fails.
  broken="$work/kaputt.${kind,,}"
  rm -f "$broken"
  [ "$gone" -eq 1 ] || printf 'xx\n' >"$broken"
  check "$broken"
  rc=$?
  [ "$rc" -eq 1 ] || fail "the check of a broken or missing .$kind file passed ($rc)"
  tail -n 1 "$work/out" | grep -qF 'Installationsprüfung beendet: Fehler gefunden' ||
    fail "the failed check of the .$kind file does not end with its last line"
done

# Without any display (no DISPLAY, no platform chosen) the check still runs
# to its end and says so, instead of ending at the window system.
(cd "$work/home" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
  TMPDIR="$work/tmp" LANG=C.UTF-8 timeout -s KILL 60 "$program" --check-install "$work/Lauf.znc") >"$work/out" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "the check without a display failed ($rc)"
tail -n 1 "$work/out" | grep -qF 'Installationsprüfung beendet: alles in Ordnung.' ||
  fail "the check without a display does not end with its last line"
# The layers assigned by hand, as "Art der Layerzuordnung" keeps it. The
# check writes no settings file: a plain start and its end write them.
(cd "$work/home" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
  TMPDIR="$work/tmp" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "$program") >"$work/start.out" 2>&1 &
pid=$!
for _ in $(seq 600); do
  grep -rqE '^DxfImportType=' "$work/home" 2>/dev/null && [ -n "$(find "$work/home" -name talvouser.ini -size +0)" ] && break
  sleep 0.1
done
kill -TERM "$pid"
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -KILL "$pid" 2>/dev/null && fail "the plain start did not end within a minute of SIGTERM"
wait "$pid"
ini="$(grep -rlE '^DxfImportType=' "$work/home" | head -n 1)"
[ -n "$ini" ] || fail "no settings file holds DxfImportType"
sed -i 's/^DxfImportType=.*/DxfImportType= 2\r/' "$ini"
check "$dxf"
rc=$?
[ "$rc" -ne 137 ] || fail "the check with the layers assigned by hand did not end (it waits in a window)"
grep -qF 'Fenster „Layer zuordnen“: von der Installationsprüfung mit „Abbrechen“ beantwortet.' "$work/out" ||
  fail "the check does not name the layer assignment window it left"
grep -qF 'wurde nicht geöffnet' "$work/out" || fail "the check does not say the file was not opened"
[ "$rc" -eq 1 ] || fail "the check passed without the file opened ($rc)"

echo "check_install_imports_test: the checks of every kind opened by its extension end, judged by their kind, with and without a display"
