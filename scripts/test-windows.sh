#!/usr/bin/env bash
# The Windows build and its tests under Wine: the unit tests, the runs of the real
# dialog driven like a user (label wine), and the zip for Jw_cad users. The tests run on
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

# The zip holds the four files in one folder: the program (without its debugging
# information) and the three text files as they are kept in the tree.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
zip=$(ls "$PWD"/build/windows/vesk-*-windows.zip)
(cd "$unpacked" && cmake -E tar xf "$zip")
listing=$(cd "$unpacked" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
if [ "$listing" != "./vesk/readme-ja.txt ./vesk/vesk-repeat.bat ./vesk/vesk.bat ./vesk/vesk.exe " ]; then
  echo "unexpected contents of $zip: $listing" >&2
  exit 1
fi
cmp "$unpacked/vesk/vesk.bat" packaging/vesk.bat
cmp "$unpacked/vesk/vesk-repeat.bat" packaging/vesk-repeat.bat
cmp "$unpacked/vesk/readme-ja.txt" packaging/readme-ja.txt

report="$PWD/build/windows/ctest-report.xml"
bash scripts/with-wine.sh ctest --preset windows --output-junit "$report" "$@"
python3 scripts/check_skips.py "$report" windows
lap "Windows tests under Wine"
