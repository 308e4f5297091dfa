#!/usr/bin/env bash
# The installed program: "cmake --install" into a temporary prefix puts every
# file where the program looks for it, and the installed program, started
# offscreen by a user with nothing of their own yet, opens each of its
# example drawings and finds every file it needs.
set -uo pipefail
build="$1"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix="$work/prefix"
share="$prefix/share/talvo75"
fail() {
  echo "install_test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  fail "cmake --install failed"
}

for f in bin/talvo75 bin/talvo75-controller-sim; do
  [ -x "$prefix/$f" ] || fail "not installed as a program: $f"
done
for f in share/applications/talvo75.desktop share/icons/hicolor/scalable/apps/talvo75.svg \
  share/talvo75/ZARN.QFN share/talvo75/DUPLEX.QFN share/talvo75/SCRIPT.QFN share/talvo75/HERSHEY.TXT \
  share/talvo75/RUNTIME.ERR share/talvo75/talvo75.err share/talvo75/talvo45.db3; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
ls "$share"/wizard/*.gif >/dev/null 2>&1 || fail "the wizard's pictures are not installed"
ls "$share"/Beispiele/*.cad >/dev/null 2>&1 || fail "no example drawing is installed"
# Nothing of the build or the tests comes along.
extra="$(ls "$prefix/bin" | grep -vx -e talvo75 -e talvo75-controller-sim)"
[ -z "$extra" ] || fail "bin/ holds more than the programs: $extra"
# The menu entry starts the installed program with its icon.
grep -qx 'Exec=talvo75 %f' "$prefix/share/applications/talvo75.desktop" || fail "the desktop entry starts no talvo75"
grep -qx 'Icon=talvo75' "$prefix/share/applications/talvo75.desktop" || fail "the desktop entry names no icon"

# The program folder belongs to the system: the user may not write there.
# Under root (as on CI) the program runs as the unprivileged "nobody".
mkdir -p "$work/home" "$work/run" "$work/tmp"
chmod 755 "$work"
chmod 700 "$work/run"
chmod -R a-w "$share"
as_user=()
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
  chown -R nobody "$work/home" "$work/run" "$work/tmp"
  as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
check() {
  (cd "$work/home" && "${as_user[@]}" env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    timeout 60 talvo75 --check-install "$@")
}

for drawing in "$share"/Beispiele/*.cad; do
  check "$drawing" >"$work/out" 2>&1 || {
    cat "$work/out"
    fail "the installed program did not start with $drawing"
  }
  ! grep -q "fehlt" "$work/out" || {
    cat "$work/out"
    fail "the installed program misses a file"
  }
done

# Without a drawing the check fails and says what it checks and what it lacks.
if check >"$work/out" 2>&1; then
  fail "the check passed without a drawing"
fi
grep -qF "prüft die Dateien des Programmordners" "$work/out" && grep -qF "es wurde keine genannt" "$work/out" &&
  grep -qF "$share/Beispiele" "$work/out" && ! grep -qF "Die Datei  wurde" "$work/out" || {
  cat "$work/out"
  fail "the check without a drawing does not say what it lacks"
}

# The machining database the user writes is their copy of the shipped one.
cmp -s "$share/talvo45.db3" "$work/home/.local/share/zarn/zarn75/talvo45.db3" ||
  fail "the user has no copy of the machining database"

# The check reads the user's settings as a start does and leaves their files
# as they were: the files a first start and its end wrote, and a settings
# file cut in half, which the check names and fails on.
first_drawing="$(ls "$share"/Beispiele/*.cad | head -n 1)"
# The program itself is started (setpriv and env hand over to it), so that
# the wait below is for its own end, after which nothing more is written.
(cd "$work/home" && exec "${as_user[@]}" env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$work/home" \
  XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
  talvo75) >"$work/start.out" 2>&1 &
pid=$!
for _ in $(seq 600); do
  [ -s "$work/home/.local/share/zarn/zarn75/FENTRO_Zudida.ini" ] && [ -s "$work/home/.config/zarn/zarn75/talvouser.ini" ] && break
  sleep 0.1
done
# A request to end from outside ends it as closing its window does.
kill -TERM "$pid"
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -KILL "$pid" 2>/dev/null && fail "the program did not end within a minute of SIGTERM"
wait "$pid"
settings=("$work/home/.local/share/zarn/zarn75/FENTRO_Zudida.ini" "$work/home/.config/zarn/zarn75/talvouser.ini")
for f in "${settings[@]}"; do
  [ -s "$f" ] || {
    cat "$work/start.out"
    fail "a start and its end wrote no $f"
  }
done
before="$(md5sum "${settings[@]}")"
check "$first_drawing" >"$work/out" 2>&1 || {
  cat "$work/start.out" "$work/out"
  fail "the check failed on the settings of a first start"
}
[ "$(md5sum "${settings[@]}")" = "$before" ] || fail "the check wrote the user's settings files"
# Without a display the check runs offscreen on its own, and the terminal
# holds its lines alone, none of the platform's about the windows it cannot
# raise or size.
(cd "$work/home" && "${as_user[@]}" env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$work/home" \
  XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp" LANG=C.UTF-8 \
  timeout 60 talvo75 --check-install "$first_drawing") >"$work/out" 2>&1 || {
  cat "$work/out"
  fail "the check failed without a display"
}
! grep -v '^talvo75: ' "$work/out" | grep -q . || {
  cat "$work/out"
  fail "the check without a display printed lines of others"
}

common="${settings[0]}"
head -c "$(( $(stat -c %s "$common") / 2 ))" "$common" >"$work/torn" && cat "$work/torn" >"$common"
before="$(md5sum "${settings[@]}")"
if check "$first_drawing" >"$work/out" 2>&1; then
  fail "the check passed a settings file cut in half"
fi
grep -qF "Datei $common (unvollständig" "$work/out" || {
  cat "$work/out"
  fail "the check does not name the settings file cut in half"
}
[ "$(md5sum "${settings[@]}")" = "$before" ] && ! ls "$common".bak* >/dev/null 2>&1 ||
  fail "the check wrote the torn settings file or a copy of it"

# A file missing from the program folder is named, and the check fails.
chmod u+w "$share"
rm "$share/DUPLEX.QFN"
if check "$first_drawing" >"$work/out" 2>&1; then
  fail "the check passed without DUPLEX.QFN"
fi
grep -qF "fehlt: $share/DUPLEX.QFN" "$work/out" || {
  cat "$work/out"
  fail "the missing DUPLEX.QFN is not named"
}

# The controller simulator beside it starts.
"$prefix/bin/talvo75-controller-sim" --help >"$work/out" 2>&1 || {
  cat "$work/out"
  fail "the installed controller simulator does not start"
}
echo "install_test: installed and checked under $prefix"
