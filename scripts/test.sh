#!/usr/bin/env bash
# Builds vesk and runs every test: the default build, then the sanitizer build, then
# the Windows build with its tests under Wine (scripts/test-windows.sh; --linux skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

for preset in default asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

if [ "${1:-}" != "--linux" ]; then
  echo "== windows =="
  bash scripts/test-windows.sh
fi
