#!/usr/bin/env bash
# scripts/balance.sh refuses a bad option before a single game runs, and its table gives runs
# that ended unfinished a column of their own instead of counting them as losses.
#   BalanceScriptTest.sh SOURCE_DIR WORK_DIR
set -uo pipefail
source_dir="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work/runs"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Bad options: exit 2 at once with a message naming the option; no game is started (the game
# named here does not exist, so a run would show up as "no game at").
while IFS='|' read -r args said; do
  read -r -a words <<<"$args"
  start=$SECONDS
  out="$("$source_dir/scripts/balance.sh" --binary "$work/no-such-game" "${words[@]}" 2>&1)"
  status=$?
  [[ $status -eq 2 ]] || fail "balance.sh $args exited $status, not 2: $out"
  [[ "$out" == *"$said"* ]] || fail "balance.sh $args said \"$out\", not \"$said\""
  [[ "$out" != *"no game at"* ]] || fail "balance.sh $args went on to run the game"
  (( SECONDS - start < 10 )) || fail "balance.sh $args took $((SECONDS - start)) s to refuse"
done <<'CASES'
--profile bogus|--profile takes human, play or idle, got "bogus"
--seeds 0|--seeds takes a whole number of 1 or more, got "0"
--seeds -3|--seeds takes a whole number of 1 or more, got "-3"
--missions two|--missions takes a whole number of 1 or more, got "two"
--guns 0,9|--guns takes gun ids from 0 to 3 separated by commas, got "0,9"
--profile|--profile needs a value
--fast|unknown argument --fast
CASES

# One mission, one gun, four seeds: won, unfinished, lost, won.
report() { printf '{"levels": [{"outcome": "%s", "gameSeconds": %s}]}\n' "$2" "$3" >"$work/runs/1-0-$1.json"; }
report 1 won 40
report 2 unfinished 600
report 3 lost 30
report 4 won 50
table="$(python3 "$source_dir/scripts/balance.py" table "$work/runs" 1 0 4)"
status=$?
[[ $status -eq 0 ]] || fail "balance.py table exited $status with every report there"
row="$(grep -E '^ +1 ' <<<"$table")"
# 50% won, 25% unfinished; the median of the won and lost runs only (30, 40, 50).
[[ "$row" == *" 50%  25%  40.0s"* ]] || fail "the row of mission 1 reads \"$row\":\n$table"
grep -q "unfin" <<<"$table" || fail "the table has no unfinished column:\n$table"

# A run that left no report is a failure of the whole measurement.
rm "$work/runs/1-0-4.json"
python3 "$source_dir/scripts/balance.py" table "$work/runs" 1 0 4 >/dev/null
[[ $? -eq 1 ]] || fail "balance.py table exited 0 with a run missing its report"

rm -rf "$work"
[[ $failures -eq 0 ]]
