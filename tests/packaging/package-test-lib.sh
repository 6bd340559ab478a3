# Shared by the packaging test scripts: checks that count failures instead of
# stopping at the first, so that one run shows everything that is wrong.

failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect_equal WHAT EXPECTED ACTUAL
expect_equal() {
  [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

# expect_contains WHAT TEXT PART
expect_contains() {
  case $2 in
    *"$3"*) ;;
    *) fail "$1: [$3] not found in [$2]" ;;
  esac
}

# expect_success WHAT COMMAND... (shows the command's output when it fails)
expect_success() {
  local what=$1 output
  shift
  if ! output=$("$@" 2>&1); then
    fail "$what: '$*' failed:"
    echo "$output" >&2
  fi
}

# The one package in FOLDER.
the_package() {
  local packages=("$1"/trellin-media-converter_*.deb)
  if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    echo "FAIL: expected one package in $1, found: ${packages[*]}" >&2
    exit 1
  fi
  echo "${packages[0]}"
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}
