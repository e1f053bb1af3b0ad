#!/usr/bin/env bash
# scripts/reproducible-zip.sh with a stand-in for cmake, which "builds" each clone's
# zip at once: two equal builds give OUT the zip and SHA256SUMS; two unequal ones and
# a failing second build each stop the script with a message and give OUT nothing.
#   bash tests/packaging/reproducible_zip_test.sh SOURCE_DIR
source_dir=$1
source "$(dirname "$0")/script_test_support.sh"

# The stand-in: configuring does nothing; the Nth build writes a zip and its sum line,
# or fails when STAND_IN_FAIL names N; STAND_IN_DIFFER makes the second zip differ.
mkdir "$scratch/bin"
cat >"$scratch/bin/cmake" <<'STAND_IN'
#!/usr/bin/env bash
[ "$1" = "--build" ] || exit 0
n=$(($(cat "$STAND_IN_COUNT" 2>/dev/null || echo 0) + 1))
echo "$n" >"$STAND_IN_COUNT"
[ "${STAND_IN_FAIL:-}" = "$n" ] && { echo "stand-in build $n fails" >&2; exit 1; }
mkdir -p "$2"
content=zip
[ -n "${STAND_IN_DIFFER:-}" ] && [ "$n" = 2 ] && content=other
printf '%s' "$content" >"$2/vesk-1.0.0-windows.zip"
echo "$(printf '%s' "$content" | sha256sum | cut -c1-64)  vesk-1.0.0-windows.zip" >"$2/SHA256SUMS"
STAND_IN
chmod +x "$scratch/bin/cmake"

# run NAME [VAR=VALUE...]: the script into a fresh OUT; its status, messages in $scratch/log.
run() {
  local name=$1
  shift
  rm -rf "$scratch/out" "$scratch/count"
  env PATH="$scratch/bin:$PATH" STAND_IN_COUNT="$scratch/count" "$@" \
    bash "$source_dir/scripts/reproducible-zip.sh" "$scratch/out" >"$scratch/log" 2>&1
}

if run equal; then
  [ "$(cd "$scratch/out" && ls)" = "$(printf 'SHA256SUMS\nvesk-1.0.0-windows.zip')" ] ||
    fail "equal builds: OUT holds $(ls "$scratch/out")"
  (cd "$scratch/out" && sha256sum --quiet -c SHA256SUMS) || fail "equal builds: SHA256SUMS"
else
  fail "equal builds: $(cat "$scratch/log")"
fi

# expect_stop WHAT MESSAGE VAR=VALUE
expect_stop() {
  if run "$1" "$3"; then
    fail "$1: the script went on"
  fi
  grep -q "$2" "$scratch/log" || fail "$1: $(cat "$scratch/log")"
  [ -z "$(ls -A "$scratch/out" 2>/dev/null)" ] || fail "$1: OUT holds $(ls "$scratch/out")"
}
expect_stop "failing second build" "the second build of commit .* failed; no zip was copied" \
  STAND_IN_FAIL=2
expect_stop "failing first build" "the first build of commit .* failed; no zip was copied" \
  STAND_IN_FAIL=1
expect_stop "unequal builds" "the two builds of commit .* differ; no zip was copied" \
  STAND_IN_DIFFER=1

finish "reproducible-zip"
