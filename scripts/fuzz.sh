#!/usr/bin/env bash
# Builds the fuzz targets (clang-16, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs each for a bounded time: FUZZ_SECONDS (30 by default), from a seed corpus of the game's
# content. An input that breaks a target is kept in tests/fuzz/regressions/<target>/, which every
# other build replays as a test: commit it together with the fix.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_SECONDS:-30}"
targets=(scene template remote_config saved_json)
declare -A seeds=(
  [scene]="$root/content/scenes"
  [template]="$root/content/templates"
  [remote_config]="$root/tests/fuzz/seeds/remote_config"
  [saved_json]="$root/tests/fuzz/seeds/saved_json"
)

build_dir="$("$root/scripts/build.sh" --fuzz "${targets[@]/#/fuzz_}" | tail -n 1)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for target in "${targets[@]}"; do
  corpus="$build_dir/corpus/$target"
  regressions="$root/tests/fuzz/regressions/$target"
  mkdir -p "$corpus" "$regressions"
  log="$build_dir/fuzz_$target.log"
  if "$build_dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$regressions/" "$corpus" "${seeds[$target]}" >"$log" 2>&1; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
    echo "fuzz_$target: $runs inputs in ${seconds} s, nothing broke"
  else
    echo "fuzz_$target broke; the input is in $regressions/ (log: $log)" >&2
    tail -n 40 "$log" >&2
    failed+=("$target")
  fi
done
[ ${#failed[@]} -eq 0 ]
