# Shared by the scripts.

# fit_login BASE [random]: prints a value, BASE itself or BASE with a suffix (or a random
# text when the second argument is "random"), whose scrambled form setup.ini can hold.
fit_login() {
  local base=$1 mode=${2:-} scramble="${BUILD_DIR:-build}/core/trscramble" v i
  for i in $(seq 0 200); do
    if [ "$mode" = random ]; then
      v=$(head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 20)
    elif [ "$i" -eq 0 ]; then v=$base; else v="$base$i"; fi
    if printf '%s\n' "$v" | ZELK_KEYFILE=${ZELK_KEYFILE:-} "$scramble" - >/dev/null 2>&1; then echo "$v"; return 0; fi
  done
  echo "no value found whose scrambled form fits setup.ini" >&2
  return 1
}

# in_test_database SCRIPT FLAG OUTDIR: runs SCRIPT again as `SCRIPT FLAG /absolute/OUTDIR`
# (OUTDIR made first) inside scripts/test.sh, with the test cluster and its demo database.
in_test_database() {
  mkdir -p "$3"
  exec scripts/test.sh --run "$1" "$2" "$(cd "$3" && pwd)"
}
