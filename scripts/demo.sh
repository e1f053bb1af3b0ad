#!/usr/bin/env bash
# The main job on the bundled sample: reads samples/JWC_TEMP.TXT and shows what the
# exchange reader took from it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target jwcdump
./build/default/app/jwcdump samples/JWC_TEMP.TXT
