#!/usr/bin/env bash
# Builds the zip for Jw_cad users of the last commit twice and compares the two:
#   bash scripts/reproducible-zip.sh [OUT]     (OUT: build/release)
# Each build is a clone of the commit in a scratch folder of its own (two names and
# depths), configured for the Windows cross build without tests; the second starts a
# few seconds after the first, so any time stamp would differ. Equal sums: the zip and
# its SHA256SUMS go into OUT and the sum is printed. A failed build or unequal sums stop
# the script with a message, and OUT gets nothing. Local changes are not in these
# builds (they build the commit): the script says so.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
out=${1:-build/release}
mkdir -p "$out"
out=$(cd "$out" && pwd)

commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain)" ]; then
  echo "reproducible-zip: the tree has local changes; they are not in these builds of" \
    "commit $commit" >&2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# build NAME FOLDER: the zip of the commit, built in FOLDER; its SHA256SUMS line on stdout.
build() {
  local name=$1 folder=$2
  echo "== $name build in $folder ==" >&2
  if ! { git clone --quiet --no-checkout "$source" "$folder" &&
    git -C "$folder" checkout --quiet "$commit" &&
    cmake -S "$folder" -B "$folder/build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$folder/cmake/mingw-w64.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_TESTS=OFF -DVESK_WERROR=ON >/dev/null &&
    cmake --build "$folder/build" --target package >&2; } >&2; then
    echo "reproducible-zip: the $name build of commit $commit failed; no zip was copied" >&2
    exit 1
  fi
  cat "$folder/build/SHA256SUMS"
}

first=$(build first "$scratch/a")
sleep 3
second=$(build second "$scratch/second-build/of/vesk")
if [ "$first" != "$second" ]; then
  echo "reproducible-zip: the two builds of commit $commit differ; no zip was copied:" >&2
  echo "  first:  $first" >&2
  echo "  second: $second" >&2
  exit 1
fi
name=${first#*  }
cp "$scratch/a/build/$name" "$scratch/a/build/SHA256SUMS" "$out/"
echo "reproducible-zip: both builds of commit $commit give $first"
echo "  $out/$name"
echo "  $out/SHA256SUMS"
