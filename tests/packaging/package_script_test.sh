#!/usr/bin/env bash
# The package target's two scripts on their own, with a stand-in program and strip:
#   bash tests/packaging/package_script_test.sh SOURCE_DIR
# cmake/version-info.cmake: a clean checkout gives the project's version and the last
# commit's time, local changes (tracked or new) give VERSION-dirty, no checkout gives
# the version and SOURCE_DATE_EPOCH. packaging/package.cmake: the zip and SHA256SUMS,
# its entries in order with the commit's time and no extra fields; a missing zip
# program, a build folder it cannot write into and a zip program that fails halfway each
# stop it with a message, and leave no zip, no partial file and the previous zip as it
# was.
source_dir=$1
source "$(dirname "$0")/script_test_support.sh"

# version-info REPO: the version file's three values on one line.
version_info() {
  rm -rf "$scratch/version"
  cmake -DSOURCE_DIR="$1" -DVERSION=9.8.7 -DOUT_DIR="$scratch/version" \
    -P "$source_dir/cmake/version-info.cmake" || return 1
  sed -n 's/^set(VESK_[A-Z_]* \(.*\))$/\1/p' "$scratch/version/vesk_version.cmake" | tr '\n' ' '
}

repo=$scratch/repo
git init -q "$repo"
echo one >"$repo/file.txt"
git -C "$repo" add file.txt
GIT_COMMITTER_DATE=@1700000000 git -C "$repo" -c user.name=t -c user.email=t@t \
  commit -q -m one
head=$(git -C "$repo" rev-parse HEAD)

got=$(version_info "$repo")
[ "$got" = "9.8.7 $head 1700000000 " ] || fail "clean checkout: $got"
grep -qx '#define VESK_VERSION_TEXT "9.8.7"' "$scratch/version/vesk_version.h" ||
  fail "clean checkout: $(cat "$scratch/version/vesk_version.h")"
echo two >"$repo/file.txt"
got=$(version_info "$repo")
[ "$got" = "9.8.7-dirty $head 1700000000 " ] || fail "changed file: $got"
git -C "$repo" checkout -q file.txt
echo new >"$repo/new.txt"
got=$(version_info "$repo")
[ "$got" = "9.8.7-dirty $head 1700000000 " ] || fail "new file: $got"
mkdir "$scratch/plain"
got=$(SOURCE_DATE_EPOCH=1600000000 version_info "$scratch/plain")
[ "$got" = "9.8.7 unknown 1600000000 " ] || fail "no checkout: $got"

# The package script on a stand-in program, with the version file of a clean checkout.
rm "$repo/new.txt"
version_info "$repo" >/dev/null
printf 'MZ stand-in' >"$scratch/vesk.exe"
package() {  # package OUT_DIR ZIP: the script's status; its messages in $scratch/log
  cmake -DEXE="$scratch/vesk.exe" -DSTRIP=true -DZIP="$2" -DTEXTS_DIR="$source_dir/packaging" \
    -DLICENSE="$source_dir/LICENSE" -DVERSION_FILE="$scratch/version/vesk_version.cmake" \
    -DSTAGE="$scratch/stage" -DOUT_DIR="$1" -P "$source_dir/packaging/package.cmake" \
    >"$scratch/log" 2>&1
}
out=$scratch/out
mkdir "$out"
zip=$(command -v zip)
if package "$out" "$zip"; then
  [ "$(cd "$out" && ls)" = "$(printf 'SHA256SUMS\nvesk-9.8.7-windows.zip')" ] ||
    fail "made: $(ls "$out")"
  (cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not check"
  # zipinfo: one line per entry with its permissions and time, in the zip's order.
  listing=$(TZ=UTC zipinfo -T "$out/vesk-9.8.7-windows.zip" | sed -n 's/^\(-\S*\) .* \([0-9.]*\) \(\S*\)$/\1 \2 \3/p')
  expected="-rw-r--r-- 20231114.221320 vesk/vesk.exe
-rw-r--r-- 20231114.221320 vesk/vesk.bat
-rw-r--r-- 20231114.221320 vesk/vesk-repeat.bat
-rw-r--r-- 20231114.221320 vesk/vesk-chain.bat
-rw-r--r-- 20231114.221320 vesk/vesk-chain-repeat.bat
-rw-r--r-- 20231114.221320 vesk/readme-ja.txt
-rw-r--r-- 20231114.221320 vesk/LICENSE.txt"
  [ "$listing" = "$expected" ] || fail "entries:
$listing"
  grep -q "is NOT reproducible" "$scratch/log" && fail "a clean build called not reproducible"
else
  fail "package: $(cat "$scratch/log")"
fi
cp "$out/vesk-9.8.7-windows.zip" "$scratch/previous.zip"

# expect_refusal WHAT OUT_DIR ZIP MESSAGE
expect_refusal() {
  if package "$2" "$3"; then
    fail "$1: the script went on"
  fi
  # CMake wraps its messages: the words are compared on one line.
  tr -s ' \n' '  ' <"$scratch/log" | grep -q "package: $4.*no zip was written" ||
    fail "$1: $(cat "$scratch/log")"
  if [ -d "$2" ]; then
    [ -z "$(find "$2" -name '*.part')" ] || fail "$1: a partial file is left: $(ls "$2")"
  fi
}
expect_refusal "no zip program" "$out" "$scratch/no-such-zip" "the zip program is missing"
printf 'not a folder' >"$scratch/file"
expect_refusal "unwritable build folder" "$scratch/file/build" "$zip" \
  "cannot write into the build folder"
# A zip program that writes half an archive and fails.
printf '#!/bin/sh\nprintf "PK half" > "$5"\nexit 12\n' >"$scratch/half-zip"
chmod +x "$scratch/half-zip"
expect_refusal "failing zip program" "$out" "$scratch/half-zip" "zip failed"
cmp -s "$out/vesk-9.8.7-windows.zip" "$scratch/previous.zip" ||
  fail "a refused run changed the previous zip"

# A dirty tree: its own name, and said not to be reproducible.
echo two >"$repo/file.txt"
version_info "$repo" >/dev/null
if package "$out" "$zip"; then
  [ "$(cd "$out" && ls)" = "$(printf 'SHA256SUMS\nvesk-9.8.7-dirty-windows.zip')" ] ||
    fail "dirty: made $(ls "$out")"
  grep -q "is NOT reproducible" "$scratch/log" || fail "dirty: $(cat "$scratch/log")"
else
  fail "dirty package: $(cat "$scratch/log")"
fi

finish "package scripts"
