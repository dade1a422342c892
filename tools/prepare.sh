# What ./run, ./check and bench/run share: installing the packages that are missing, and building a preset.
# Sourced, with `quire_root` set to the repository's top.

say() { printf 'quire: %s\n' "$*" >&2; }
fail() {
  say "$*"
  exit 1
}

# Installs the packages of tools/packages that are not installed yet, with sudo when not root. `install_missing
# testing` also installs those marked `(testing)`, which only the tests and the benchmark take.
install_missing() {
  local -a wanted missing=() sudo=()
  local -A installed=()
  local package status keep='/(testing)/d'
  [[ ${1:-} == testing ]] && keep=''
  mapfile -t wanted < <(sed -e "$keep" -e 's/#.*//' -e 's/(testing)//' -e 's/[[:space:]]//g' -e '/^$/d' \
    "$quire_root/tools/packages")
  # dpkg leaves out of its answer the packages that it has never heard of: they count as missing.
  while read -r package status; do
    [[ $status == [ih]i ]] && installed[$package]=1
  done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${wanted[@]}" 2>/dev/null || true)
  for package in "${wanted[@]}"; do
    [[ -n ${installed[$package]:-} ]] || missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0

  command -v apt-get >/dev/null || fail "cannot install ${missing[*]}: no apt-get here, and Quire builds on Debian"
  if ((EUID != 0)); then
    command -v sudo >/dev/null || fail "cannot install ${missing[*]}: not root, and no sudo"
    sudo=(sudo)
  fi
  say "installing ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq || fail "apt-get update failed"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
    fail "apt-get could not install ${missing[*]}"
}

# Configures a preset the first time, then builds it; answers whether all went well.
build_preset() {
  local preset=$1
  (
    cd "$quire_root"
    if [[ ! -f build/$preset/build.ninja ]]; then
      cmake --preset "$preset" || exit
    fi
    cmake --build --preset "$preset"
  )
}

# Builds a preset quietly: its output is shown only when the build fails, and then the script stops.
build_quietly() {
  local preset=$1 log
  [[ -f $quire_root/build/$preset/build.ninja ]] || say "building $preset for the first time: this takes a few minutes"
  log=$(mktemp)
  if ! build_preset "$preset" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    fail "building $preset failed"
  fi
  rm -f "$log"
}
