#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest (the cross build's emulator).
#
# Now and then Wine fails to start a program at all: the loader gives up within a few
# milliseconds, before the program's first instruction, with nothing on either stream
# (the tests run with WINEDEBUG=-all). Measured here, the quickest real start of a test
# program takes about 190 ms and a loader that cannot even find its program 38 ms, so
# a failure within 100 ms that printed nothing never ran the program: it is started
# once more, and stderr says so. A program that ran (took longer or wrote anything) and
# failed is never run again: its failure stands. VESK_WINE_QUICK_MS changes the 100 ms
# (for the script's own test, whose stand-in for Wine is a slower shell script).
set -u
quick_ms=${VESK_WINE_QUICK_MS:-100}

loader=$(command -v wine || command -v wine64) || {
  echo "wine-run: neither wine nor wine64 is installed" >&2
  exit 127
}

scratch=$(mktemp -d) || exit 125
trap 'rm -rf "$scratch"' EXIT

started=$(date +%s%N)
"$loader" "$@" >"$scratch/out" 2>"$scratch/err"
status=$?
elapsed_ms=$((($(date +%s%N) - started) / 1000000))

if [ "$status" -ne 0 ] && [ "$elapsed_ms" -lt "$quick_ms" ] && [ ! -s "$scratch/out" ] &&
  [ ! -s "$scratch/err" ]; then
  echo "wine-run: Wine gave up on $1 after $elapsed_ms ms with status $status," \
    "printing nothing; starting it once more" >&2
  "$loader" "$@"
  exit $?
fi
cat "$scratch/out"
cat "$scratch/err" >&2
exit "$status"
