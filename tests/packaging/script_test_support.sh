# What the packaging scripts' tests share (sourced): a scratch folder, gone when the
# test ends; fail, which tells one failure and counts it; finish NAME, which ends the
# test with status 1 after any failure.
set -u
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
finish() {
  [ "$failures" -eq 0 ] && echo "$1: all checks passed"
  exit $((failures > 0))
}
