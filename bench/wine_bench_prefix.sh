# Sourced by the wine benches, with $socket set: a fresh folder ($work) holding a wine
# prefix of the bench's own, tmx for the bench's tmux server, and both taken down at
# the exit.
work=$(mktemp -d)
export LANG=C.UTF-8 WINEDEBUG=-all WINEPREFIX=$work/prefix
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmx kill-server 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1
wine wineboot --init >/dev/null 2>&1
