#!/usr/bin/env bash
# The Windows build and its tests under Wine: the unit tests, the runs of the real
# dialog driven like a user (label wine), and the zip for Jw_cad users, which must come
# out the same when the last commit is built twice. The tests run on
# a screen and in a Wine prefix of their own (scripts/with-wine.sh), gone afterwards.
#   bash scripts/test-windows.sh              everything
#   bash scripts/test-windows.sh -L wine      only the dialog runs (any ctest arguments)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --windows

started=$(date +%s)
lap() { echo "== $1 ($(($(date +%s) - started)) s) =="; }

cmake --preset windows >/dev/null
cmake --build --preset windows
cmake --build --preset windows --target package
lap "Windows build"

# The zip: its seven files (the tool, four batch files, the read-me, the licence), their times and bytes, the version everywhere and the sums
# (tests/packaging/check_zip.py); then the last commit built twice and compared.
# Only in a whole run: given ctest arguments, the script runs just those tests.
python3 tests/packaging/check_zip.py build/windows
if [ "$#" -eq 0 ]; then
  bash scripts/reproducible-zip.sh build/release
  lap "zip checked, built twice and compared"
fi

report="$PWD/build/windows/ctest-report.xml"
bash scripts/with-wine.sh ctest --preset windows --output-junit "$report" "$@"
python3 scripts/check_skips.py "$report" windows
lap "Windows tests under Wine"
