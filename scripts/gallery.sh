#!/usr/bin/env bash
# Regenerates docs/gallery: one picture per setting of the tool, drawn from batch runs
# on a small window elevation, and README.md, the index. The cases and the drawing are
# in scripts/gallery.py.
#   bash scripts/gallery.sh             rewrite docs/gallery
#   bash scripts/gallery.sh --check     regenerate into a scratch folder and compare with
#                                       docs/gallery byte for byte; exit 1 when stale
#   bash scripts/gallery.sh --png DIR   also write PNG copies into DIR, to look at them
#                                       (they stay out of the repository)
# VESK_BUILD=DIR takes vesk and jwc2svg as already built in DIR and neither installs
# nor builds anything (the gallery_is_current test runs it that way).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=write
png_dir=
case "${1:-}" in
  --check) mode=check ;;
  --png)
    [ -n "${2:-}" ] || { echo "usage: bash scripts/gallery.sh [--check | --png DIR]" >&2; exit 2; }
    png_dir=$(realpath -m "$2")
    ;;
  "") ;;
  *) echo "usage: bash scripts/gallery.sh [--check | --png DIR]" >&2; exit 2 ;;
esac

if [ -n "${VESK_BUILD:-}" ]; then
  build=$(realpath -m "$VESK_BUILD")
else
  bash scripts/setup.sh
  cmake --preset default >/dev/null
  cmake --build --preset default --target vesk jwc2svg
  build=$PWD/build/default
fi
vesk=$build/app/vesk
jwc2svg=$build/tools/jwc2svg/jwc2svg
for program in "$vesk" "$jwc2svg"; do
  [ -x "$program" ] || { echo "gallery: $program is missing; build it first" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
args=(--vesk "$vesk" --jwc2svg "$jwc2svg" --out "$scratch/gallery")
[ -z "$png_dir" ] || args+=(--png "$png_dir")
python3 scripts/gallery.py "${args[@]}"

if [ "$mode" = check ]; then
  if ! diff -rq docs/gallery "$scratch/gallery" >"$scratch/differences"; then
    echo "gallery: docs/gallery is stale; run bash scripts/gallery.sh" >&2
    sed -e "s|$scratch/gallery|(regenerated)|g" "$scratch/differences" >&2
    exit 1
  fi
  echo "gallery: docs/gallery is current"
  exit 0
fi

# Replaced whole, so a case that was dropped leaves no picture behind.
rm -rf docs/gallery
mv "$scratch/gallery" docs/gallery
echo "gallery: wrote $(find docs/gallery -name '*.svg' | wc -l) pictures and docs/gallery/README.md"
