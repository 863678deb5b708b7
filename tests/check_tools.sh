#!/usr/bin/env bash
# The commands that `make test` runs besides the program, each with the Debian package
# that brings it: a missing one stops the run before any test, in one line, instead of
# failing a test half-way.
set -uo pipefail

tools=(
  "tmux tmux"
  "infocmp ncurses-bin"
  "ps procps"
  "groff groff"
  "man man-db"
  "desktop-file-validate desktop-file-utils"
  "xmllint libxml2-utils"
  "python3 python3"
  "ngspice ngspice"
  "gnuplot gnuplot-nox"
  "msgfmt gettext"
)
for entry in "${tools[@]}"; do
  read -r command package <<<"$entry"
  if ! command -v "$command" >/dev/null; then
    echo "make test: $command is missing; install it with: apt-get install $package" >&2
    exit 1
  fi
done
# Headless Chromium draws seiler-calc's charts; Debian names it chromium, others
# chromium-browser.
if ! command -v chromium >/dev/null && ! command -v chromium-browser >/dev/null; then
  echo "make test: chromium is missing; install it with: apt-get install chromium" >&2
  exit 1
fi
# The terminal descriptions the end-to-end tests run as.
for terminal in screen tmux-256color xterm-256color; do
  if ! infocmp "$terminal" >/dev/null 2>&1; then
    echo "make test: the terminfo entry $terminal is missing; install it with: apt-get install ncurses-term" >&2
    exit 1
  fi
done
