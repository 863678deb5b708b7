#!/usr/bin/env bash
# The install rules into a scratch DESTDIR: the files they put where, manual pages
# that groff reads without a warning, a desktop entry that validates, the installed
# program showing the whole title screen and ending on "F"; then the uninstall,
# which leaves nothing behind.
source "$(dirname "$0")/lib.sh"

build=$(dirname "$SEILER")
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
root="$WORK/root"
installed="$root$prefix"

DESTDIR="$root" cmake --install "$build" > "$WORK/install.log" || fail "install: $(cat "$WORK/install.log")"

expected="./bin/seiler
./bin/seiler-calc
./share/applications/seiler.desktop
./share/doc/seiler/GUIDE.md
./share/doc/seiler/LICENSE
./share/doc/seiler/README.md
./share/man/es/man1/seiler.1
./share/man/man1/seiler-calc.1
./share/man/man1/seiler.1"
listed=$(cd "$installed" && find . -type f -o -type l | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "installed files:
$listed"
[ "$(find "$root" -type f -o -type l | wc -l)" = 9 ] || fail "files installed outside $prefix"
[ -x "$installed/bin/seiler" ] || fail "the program is not executable"

for page in share/man/man1/seiler.1 share/man/es/man1/seiler.1 share/man/man1/seiler-calc.1; do
  groff -ww -z -b -man "$installed/$page" 2> "$WORK/groff.log" || fail "groff failed on $page"
  [ ! -s "$WORK/groff.log" ] || fail "groff on $page: $(cat "$WORK/groff.log")"
  # What man -l makes of it, checked as lintian checks a page.
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$installed/$page" \
    2> "$WORK/man.log" > /dev/null || fail "man failed on $page"
  [ ! -s "$WORK/man.log" ] || fail "man -l on $page: $(cat "$WORK/man.log")"
  grep -q "@" "$installed/$page" && fail "$page keeps a placeholder"
  grep -qF "$prefix/share/doc/seiler/GUIDE.md" "$installed/$page" || fail "$page does not name the guide"
done
# "man -L es seiler", as --help says, finds the Spanish page.
[ "$(MANPATH="$installed/share/man" man -L es -w seiler)" = "$installed/share/man/es/man1/seiler.1" ] ||
  fail "man -L es does not find the Spanish page"

entry="$installed/share/applications/seiler.desktop"
desktop-file-validate "$entry" > "$WORK/desktop.log" 2>&1 || fail "desktop entry: $(cat "$WORK/desktop.log")"
for line in "Exec=seiler" "Terminal=true" "Name[es]=Seiler"; do
  grep -qxF "$line" "$entry" || fail "desktop entry lacks $line"
done

SEILER="$installed/bin/seiler"
start_program 80 25
wait_for_text "F - Fin del Programa"
expect_whole_screen title
keys F
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_given_back

DESTDIR="$root" cmake --build "$build" --target uninstall > "$WORK/uninstall.log" ||
  fail "uninstall: $(cat "$WORK/uninstall.log")"
left=$(find "$root" -type f -o -type l)
[ -z "$left" ] || fail "left after the uninstall: $left"
[ ! -e "$installed/share/doc/seiler" ] || fail "the documentation folder is left"
