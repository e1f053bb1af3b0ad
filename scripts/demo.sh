#!/usr/bin/env bash
# The main job on the bundled sample: copies samples/ (a small floor plan at 1/50 with
# four indicated points, and the dialog's settings) to a scratch folder, runs one
# confirmed run of the tool there without a window, and shows the command lines it
# wrote back for Jw_cad, and renders the plan before and after as one picture.
#   bash scripts/demo.sh               picture in the scratch folder
#   bash scripts/demo.sh --update-docs also copies the PNG to docs/sample.png (README)
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  --update-docs | "") ;;
  *) echo "usage: bash scripts/demo.sh [--update-docs]" >&2; exit 2 ;;
esac
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target vesk jwc2svg

scratch=$(mktemp -d)
cp samples/* "$scratch/"
status=0
./build/default/app/vesk --batch "$scratch" || status=$?
out="$scratch/JWC_TEMP.TXT"

echo "== $out (exit status $status) =="
# Jw_cad's file comes in code page 932 unless it starts with a UTF-8 byte-order mark;
# the answer is written in the same encoding.
if [ "$(head -c 3 "$out" | od -An -tx1 | tr -d ' ')" = "efbbbf" ]; then
  tail -c +4 "$out" | tr -d '\r'
else
  iconv -f CP932 -t UTF-8 "$out" | tr -d '\r'
fi
echo "== the settings were saved to $scratch/dorn.dat =="

# The plan as Jw_cad wrote it, faintly, with the indicated points; the tool's answer
# on top.
picture="$scratch/vesk-sample.svg"
./build/default/tools/jwc2svg/jwc2svg --base samples/JWC_TEMP.TXT --png "$out" "$picture"
if [ "${1:-}" = --update-docs ]; then
  cp "${picture%.svg}.png" docs/sample.png
fi
echo "== before and after: $picture and ${picture%.svg}.png =="
exit "$status"
