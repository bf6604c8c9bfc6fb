#!/usr/bin/env bash
# Soak: the autopilot plays N levels (1000 by default) headless in the sanitizer build, and the
# game's memory is read from /proc while it plays: the resident and the peak (max) resident size
# early in the run and at its end, which stay flat when nothing leaks or grows. Fails on any
# sanitizer report or a failed run. Not part of CI (a 1000-level soak takes a while).
#   scripts/soak.sh [LEVELS] [more game options...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
levels="${1:-1000}"
shift || true

build_dir="$("$root/scripts/build.sh" --sanitize seaguard | tail -n 1)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

"$build_dir/app/seaguard" --headless --quiet --autoplay --levels "$levels" --data-dir "$data" \
  --report "$data/report.json" "$@" >"$data/table.txt" 2>"$data/sanitizers.txt" &
game=$!

# kB of resident memory now and at its peak: "RSS HWM".
memory() { awk '/^VmRSS/ {rss=$2} /^VmHWM/ {hwm=$2} END {print rss, hwm}' "/proc/$game/status" 2>/dev/null; }
start="" last=""
while kill -0 "$game" 2>/dev/null; do
  now="$(memory || true)"
  [ -n "$now" ] && last="$now"
  # Early in the run: once the first level has been played.
  if [ -z "$start" ] && grep -qE "Autopilot: Mission [0-9]+ (won|lost|unfinished) after" "$data/seaguard.log" 2>/dev/null; then
    start="$now"
  fi
  sleep 0.5
done
status=0
wait "$game" || status=$?

played="$(grep -cE "Autopilot: Mission [0-9]+ (won|lost|unfinished) after" "$data/seaguard.log" || true)"
echo "levels played: $played of $levels (exit code $status)"
tail -n 1 "$data/table.txt"
read -r start_rss start_hwm <<<"${start:-? ?}"
read -r end_rss end_hwm <<<"${last:-? ?}"
echo "after the first level: RSS ${start_rss} kB, max RSS ${start_hwm} kB"
echo "at the end:            RSS ${end_rss} kB, max RSS ${end_hwm} kB"
if [ -s "$data/sanitizers.txt" ]; then
  echo "sanitizer output:" >&2
  head -n 60 "$data/sanitizers.txt" >&2
  status=1
fi
exit "$status"
