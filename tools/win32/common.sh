# shellcheck shell=bash
# What the scripts of tools/win32 share. Sourced.

quire_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quire/win32

say() { printf 'quire: %s\n' "$*" >&2; }
fail() {
  say "$*"
  exit 1
}

as_root() {
  if ((EUID == 0)); then
    "$@"
  else
    command -v sudo >/dev/null || fail "cannot run $1 as root: not root, and no sudo"
    sudo "$@"
  fi
}

# The packages of the arguments that are not installed, one a line.
missing_packages() {
  local package status
  local -A installed=()
  # dpkg leaves out of its answer the packages that it has never heard of: they count as missing.
  while read -r package status; do
    [[ $status == [ih]i ]] && installed[$package]=1
  done < <(dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Abbrev}\n' "$@" 2>/dev/null || true)
  local native
  native=$(dpkg --print-architecture)
  for package in "$@"; do
    [[ $package == *:* ]] || package=$package:$native
    [[ -n ${installed[$package]:-} || -n ${installed[${package%:*}:all]:-} ]] || echo "${package%:"$native"}"
  done
}

apt_install() {
  command -v apt-get >/dev/null || fail "cannot install $*: no apt-get here, and the Windows build takes Debian's"
  say "installing $*"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq || fail "apt-get update failed"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null ||
    fail "apt-get could not install $*"
}

# The Debian mirror that the system's apt uses.
debian_mirror() {
  local mirror
  mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  [[ -n $mirror ]] || mirror=$(awk '$1 == "deb" && $2 !~ /^\[/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
  echo "${mirror:-http://deb.debian.org/debian}"
}

# Wine's settings: its prefix in the cache, no debugging output, no installers of Mono or Gecko, and no dialog when a
# program crashes. `mode` is native where the kernel runs 32-bit code, else emulated (qemu-i386).
write_wine_settings() {
  mkdir -p "$cache"
  cat >"$cache/wine.env" <<EOF
mode=$1
export WINEPREFIX=$cache/wine WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d'
EOF
}

load_wine_settings() {
  [[ -f $cache/wine.env ]] || fail "Wine is not set up for Quire yet: run tools/win32/setup"
  source "$cache/wine.env"
}

# Starts a Wine server that stays for `seconds` after its last program, unless one runs already, and has it start the
# session's own processes with a 64-bit program first. Started by a program that a test runs, they would hold its
# output open for as long as they live; and under qemu-i386 a 32-bit program cannot start them at all. Programs that
# start together wait for the one that starts the server.
start_wine_server() {
  (
    flock 9
    # The server and the session's processes outlive this: they must not hold the lock.
    /usr/lib/wine/wineserver -p"$1" </dev/null >/dev/null 2>&1 9>&- || exit 0
    /usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
  ) 9>"$cache/wine.lock"
}
