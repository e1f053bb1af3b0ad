#!/usr/bin/env bash
# Takes docs/dialog.png: the dialog of the Windows build, run under Wine on a virtual
# screen over the bundled sample (samples/), as Jw_cad would start it. With --dpi the
# screen is scaled (144 is 150 %; docs/dialog-144dpi.png). With --chain the dialog in
# chain mode over a chain of heights (tests/e2e/chain-fixtures/elevation-cp932, the
# overall dimension on; docs/dialog-chain.png).
#   bash scripts/screenshot.sh [--dpi N] [--chain] [OUT.png]
# VESK_EXE names another vesk.exe (default: the windows preset's build, brought up to
# date first). Needs: bash scripts/setup.sh --windows
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--inside" ]; then
  dpi=()
  if [ "${1:-}" = "--dpi" ]; then
    dpi=(--dpi "${2:?screenshot: --dpi needs a number}")
    shift 2
  fi
  mode=plain
  if [ "${1:-}" = "--chain" ]; then
    mode=chain
    shift
  fi
  default_out=docs/dialog.png
  [ "$mode" = plain ] || default_out=docs/dialog-chain.png
  out=$(realpath -m "${1:-$default_out}")
  exe=${VESK_EXE:-}
  if [ -z "$exe" ]; then
    [ -f build/windows/CMakeCache.txt ] || cmake --preset windows >/dev/null
    cmake --build --preset windows --target vesk
    exe=build/windows/app/vesk.exe
  fi
  exec bash scripts/with-wine.sh "${dpi[@]}" bash scripts/screenshot.sh --inside "$(realpath "$exe")" "$out" "$mode"
fi

# Inside with-wine.sh: DISPLAY and WINEPREFIX are set.
exe=$2
out=$3
mode=$4
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$exe" "$folder/"
arguments=()
if [ "$mode" = chain ]; then
  cp tests/e2e/chain-fixtures/elevation-cp932/{JWC_TEMP.TXT,dorn.dat} "$folder/"
  arguments=(--chain)
else
  cp samples/* "$folder/"
fi
(cd "$folder" && exec wine vesk.exe "${arguments[@]}") </dev/null >/dev/null 2>&1 &
vesk_pid=$!

# The window by its caption, then its picture once two takes in a row agree (the
# controls paint one after the other).
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^vesk' | head -n 1)
previous="$folder/previous.png"
current="$folder/current.png"
import -window "$window" "$previous"
for _ in $(seq 50); do
  import -window "$window" "$current"
  if [ "$(compare -metric AE "$previous" "$current" null: 2>&1 || true)" = "0" ]; then
    break
  fi
  mv "$current" "$previous"
done
mkdir -p "$(dirname "$out")"
convert "$current" -strip "$out"
echo "screenshot: $out ($(identify -format '%wx%h' "$out"))"
kill "$vesk_pid" 2>/dev/null || true
