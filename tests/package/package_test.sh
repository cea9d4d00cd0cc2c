#!/usr/bin/env bash
# The .deb as a user gets it: built by CPack, unpacked into a temporary root
# and run from there with HOME in a temporary folder: tarvek-cli --help, a
# program/read against the packaged kt512-sim through the packaged
# libraries, and the configurator opening a .TVK offscreen. Every file the
# programs touch is traced (strace); none may lie in the source or build tree.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
tmp=$(mktemp -d /tmp/tarvek-package-XXXXXX)
sim_pid=
cleanup() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "package test: $*" >&2; exit 1; }
step() { echo "-- $*"; }

step "building the package"
cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$tmp"/out/tarvek_*.deb)
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends | tee "$tmp/depends"
for needed in libqt6core6 libqt6widgets6 libqt6svg6 libqt6charts6 libstdc++6 qt6-translations-l10n fonts-liberation; do
  grep -q "$needed" "$tmp/depends" || fail "Depends lacks $needed"
done

root=$tmp/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/tarvek usr/bin/tarvek-cli usr/bin/kt512-sim \
    usr/lib/tarvek/Protocols/tarvek-serial.so usr/lib/tarvek/Protocols/tarvek-net-client.so \
    usr/lib/tarvek/Protocols/tarvek-net-server.so \
    usr/share/applications/pl.tarvek.kt512vm.desktop usr/share/mime/packages/pl.tarvek.kt512vm.xml \
    usr/share/icons/hicolor/scalable/apps/pl.tarvek.kt512vm.svg usr/share/metainfo/pl.tarvek.kt512vm.metainfo.xml \
    usr/share/man/man1/tarvek.1.gz usr/share/man/man1/tarvek-cli.1.gz usr/share/man/man1/kt512-sim.1.gz \
    usr/share/bash-completion/completions/tarvek-cli usr/share/doc/tarvek/copyright \
    usr/share/doc/tarvek/html/index.html; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done

if command -v desktop-file-validate >/dev/null; then
  step "desktop-file-validate"
  desktop-file-validate "$root/usr/share/applications/pl.tarvek.kt512vm.desktop"
fi
if command -v appstreamcli >/dev/null; then
  step "appstreamcli validate"
  appstreamcli validate --no-net "$root/usr/share/metainfo/pl.tarvek.kt512vm.metainfo.xml"
fi

home=$tmp/home
work=$tmp/work
mkdir -p "$home" "$work" "$tmp/lock"
cd "$work"
# Nothing of the build's environment comes along.
run() {
  env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    TARVEK_SERIAL_DEVICE_1="$tmp/ttyKT" TARVEK_SERIAL_TIMEOUT_MS=3000 TARVEK_SERIAL_LOCK_DIR="$tmp/lock" "$@"
}
traced() {
  run strace -f -qq -e trace=%file -o "$tmp/trace.$1" "${@:2}"
}

step "tarvek-cli --help and its manual page"
traced help "$root/usr/bin/tarvek-cli" --help >"$tmp/help"
grep -q "^Użycie: tarvek-cli POLECENIE" "$tmp/help" || fail "tarvek-cli --help: $(cat "$tmp/help")"
zcat "$root/usr/share/man/man1/tarvek-cli.1.gz" >"$tmp/man"
for command in $(sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' "$tmp/help"); do
  grep -q "^\.SS $command\$" "$tmp/man" || fail "the manual page lacks the command $command"
done

step "bash completion of tarvek-cli"
# bash-completion's helpers stand in as plain functions: the words are split
# already, and file names are not what is looked at here.
complete_words() {
  PATH="$root/usr/bin:/usr/bin:/bin" bash -c '
    _init_completion() { cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD-1]}; words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD; }
    _filedir() { :; }
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _tarvek_cli tarvek-cli
    printf "%s\n" "${COMPREPLY[@]}"' _ "$root/usr/share/bash-completion/completions/tarvek-cli" "$@"
}
[ "$(complete_words tarvek-cli pro)" = program ] || fail "completion of pro: $(complete_words tarvek-cli pro)"
# Whole outputs are compared: grep -q leaving a pipe early fails it under pipefail.
[[ $'\n'$(complete_words tarvek-cli program --b)$'\n' == *$'\n--backup-dir\n'* ]] || fail "completion of program --b"
[[ $'\n'$(complete_words tarvek-cli devices --pro)$'\n' == *$'\n--protocols\n'* ]] || fail "completion of devices --pro"

step "kt512-sim from the package on a pseudo-terminal"
# exec: $! is then the simulator itself, which the clean-up stops.
(exec env -i PATH=/usr/bin:/bin "$root/usr/bin/kt512-sim" -v --pty-link "$tmp/ttyKT" --tcp 0 >"$tmp/sim.log" 2>&1) &
sim_pid=$!
for _ in $(seq 1 100); do grep -q '^ready' "$tmp/sim.log" && break; sleep 0.1; done
grep -q '^ready' "$tmp/sim.log" || fail "kt512-sim did not start: $(cat "$tmp/sim.log")"

step "program and read back through the packaged serial library"
# A complete configuration, as the editor saves one: what the transmitter
# holds, walked through (Valid=1) with a description of our own.
traced factory "$root/usr/bin/tarvek-cli" read factory.TVK --port 1 --code 7C3A >"$tmp/read.out" 2>&1 ||
  fail "read: $(cat "$tmp/read.out")"
run "$root/usr/bin/tarvek-cli" show factory.TVK |
  sed -e 's/^Valid=0$/Valid=1/' -e 's/^edWeOpis1=.*/edWeOpis1=Magazyn Łódź/' >list.txt
traced pack "$root/usr/bin/tarvek-cli" pack list.txt dom.TVK
traced program "$root/usr/bin/tarvek-cli" program dom.TVK --port 1 --code 7C3A >"$tmp/program.out" 2>&1 ||
  fail "program: $(cat "$tmp/program.out")"
traced read "$root/usr/bin/tarvek-cli" read back.TVK --port 1 --code 7C3A >"$tmp/read.out" 2>&1 ||
  fail "read: $(cat "$tmp/read.out")"
[[ $(run "$root/usr/bin/tarvek-cli" show back.TVK) == *"Magazyn Łódź"* ]] || fail "read back: the description is not there"
ls "$home/.local/share/tarvek/Kopie/"KT-512VM_* >/dev/null || fail "no backup in ~/.local/share/tarvek/Kopie"
[ -d "$home/.local/share/tarvek/Dane" ] || fail "no ~/.local/share/tarvek/Dane"

if command -v gio >/dev/null && command -v update-mime-database >/dev/null && command -v update-desktop-database >/dev/null; then
  step "a .TVK is recognised (by name and by content) and opens in the configurator"
  share=$tmp/share
  mkdir -p "$share/mime/packages" "$share/applications"
  cp "$root/usr/share/mime/packages/pl.tarvek.kt512vm.xml" /usr/share/mime/packages/freedesktop.org.xml "$share/mime/packages/"
  cp "$root/usr/share/applications/pl.tarvek.kt512vm.desktop" "$share/applications/"
  update-mime-database "$share/mime" >/dev/null 2>&1
  update-desktop-database "$share/applications"
  cp back.TVK lower.tvk
  cp back.TVK without-extension
  desktop() {
    env -i HOME="$home" PATH="$root/usr/bin:/usr/bin:/bin" XDG_DATA_DIRS="$share" XDG_DATA_HOME="$home/none" \
      XDG_CONFIG_HOME="$home/none" XDG_CONFIG_DIRS="$home/none" "$@"
  }
  for file in back.TVK lower.tvk without-extension; do
    type=$(desktop gio info -a standard::content-type "$file" | sed -n 's/.*content-type: //p')
    [ "$type" = application/x-tarvek-configuration ] || fail "$file is seen as $type"
  done
  desktop gio mime application/x-tarvek-configuration >"$tmp/gio-mime" 2>&1 || true
  grep -q "Default application.*pl.tarvek.kt512vm.desktop" "$tmp/gio-mime" ||
    fail "the configurator is not the default application for .TVK files: $(cat "$tmp/gio-mime")"
else
  # Without GLib's tools: the magic is at least the second line as files store it.
  magic=$(sed -n 's/.*offset="16" value="\([A-P]*\)".*/\1/p' "$root/usr/share/mime/packages/pl.tarvek.kt512vm.xml")
  [ "$(dd if=back.TVK bs=1 skip=16 count=${#magic} 2>/dev/null)" = "$magic" ] || fail "the MIME magic does not match a saved file"
fi

step "the configurator opens the .TVK read back, offscreen"
# A complete file: one with missing lines would stop at the warning box.
caption=$(run TARVEK_QUIT_AFTER_SHOW=1 strace -f -qq -e trace=%file -o "$tmp/trace.window" \
  timeout 30 "$root/usr/bin/tarvek" "$work/back.TVK" 2>"$tmp/window.err") ||
  fail "tarvek: $(cat "$tmp/window.err")"
case $caption in
  "Tarvek KT-512VM"*"[back.TVK]") ;;
  *) fail "tarvek shows \"$caption\"" ;;
esac
[ -f "$home/.config/tarvek/TARVEK.INI" ] || [ -d "$home/.config/tarvek" ] || fail "no ~/.config/tarvek"

step "nothing read from or written to the source and build trees"
if grep -h -- "$source" "$tmp"/trace.* | grep -v -e '^[0-9]* +++ ' >"$tmp/touched"; then
  head -20 "$tmp/touched" >&2
  fail "the installed programs touched $source"
fi
grep -q "$root/usr/lib/tarvek/Protocols/tarvek-serial.so" "$tmp/trace.program" || fail "the packaged serial library was not loaded"
echo "package test: OK"
