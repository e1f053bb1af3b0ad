#!/usr/bin/env bash
# Builds vesk and runs every test: the workflow files through actionlint, the default
# build, then the sanitizer build, then the Windows build with its tests under Wine and
# the zip built twice (scripts/test-windows.sh; --linux skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

echo "== workflows =="
node scripts/lint-workflows.cjs .github/workflows/*.yml

# A test that skipped fails the run unless tests/skips-allowed.txt lets it skip here.
for preset in default asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  report="$PWD/build/$preset/ctest-report.xml"
  ctest --preset "$preset" --output-junit "$report"
  python3 scripts/check_skips.py "$report" linux
done

if [ "${1:-}" != "--linux" ]; then
  echo "== windows =="
  bash scripts/test-windows.sh
fi
