#!/usr/bin/env bash
# cmake/wine-run.sh with a stand-in for Wine: only a start that failed at once and
# silently is tried again; a program that ran and failed keeps its failure and output.
set -u
wrapper=${1:?usage: wine_run_test.sh <path of wine-run.sh>}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The stand-in: behaves as $scratch/plan's line number <attempt> says:
#   silent N   exit N at once, printing nothing
#   say N      print "ran" on stdout and "why" on stderr, exit N
#   slow N     sleep 1.5 s, then exit N silently
# A start counts as failed at once within 1 s here: the stand-in is itself a script.
export VESK_WINE_QUICK_MS=1000
mkdir "$scratch/bin"
cat >"$scratch/bin/wine" <<'FAKE'
#!/usr/bin/env bash
count=$(($(cat "$PLAN.count" 2>/dev/null || echo 0) + 1))
echo "$count" >"$PLAN.count"
read -r what status < <(sed -n "${count}p" "$PLAN")
case "$what" in
  say) echo "ran $*"; echo "why" >&2 ;;
  slow) sleep 1.5 ;;
esac
exit "$status"
FAKE
chmod +x "$scratch/bin/wine"

failures=0
# case: plan lines | expected status | expected attempts | expected stdout
check() {
  local name=$1 plan=$2 want_status=$3 want_attempts=$4 want_out=$5
  export PLAN="$scratch/$name"
  printf '%b' "$plan" >"$PLAN"
  rm -f "$PLAN.count"
  out=$(PATH="$scratch/bin:$PATH" "$wrapper" prog.exe --flag 2>"$PLAN.err")
  status=$?
  attempts=$(cat "$PLAN.count")
  if [ "$status" != "$want_status" ] || [ "$attempts" != "$want_attempts" ] ||
    [ "$out" != "$want_out" ]; then
    echo "FAIL $name: status $status attempts $attempts out '$out'" \
      "(want $want_status, $want_attempts, '$want_out'); stderr: $(cat "$PLAN.err")"
    failures=$((failures + 1))
  fi
}

check passes 'say 0\n' 0 1 'ran prog.exe --flag'
check fails-with-output 'say 1\nsay 0\n' 1 1 'ran prog.exe --flag'
check fails-silently-once 'silent 53\nsay 0\n' 0 2 'ran prog.exe --flag'
check fails-silently-twice 'silent 53\nsilent 53\nsilent 0\n' 53 2 ''
check fails-slowly 'slow 3\nsay 0\n' 3 1 ''
check passes-silently 'silent 0\nsay 1\n' 0 1 ''

grep -q "starting it once more" "$scratch/fails-silently-once.err" || {
  echo "FAIL: the second start is not told on stderr"
  failures=$((failures + 1))
}
grep -qx "why" "$scratch/fails-with-output.err" || {
  echo "FAIL: the program's stderr is lost"
  failures=$((failures + 1))
}
[ "$failures" -eq 0 ] && echo "all cases pass"
exit "$failures"
