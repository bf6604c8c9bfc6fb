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

"$build_dir/app/seaguard" --headless --quiet --autoplay --levels "$levels" --seed 1 --data-dir "$data" \
  --report "$data/report.json" "$@" >"$data/table.txt" 2>"$data/sanitizers.txt" &
game=$!

# kB of resident memory now and at its peak: "RSS HWM" (nothing once the game has gone).
memory() { awk '/^VmRSS/ {rss=$2} /^VmHWM/ {hwm=$2} END {if (rss != "") print rss, hwm}' "/proc/$game/status" 2>/dev/null; }
levelsDone() { grep -cE "Autopilot: Mission [0-9]+ (won|lost|unfinished) after" "$data/seaguard.log" 2>/dev/null || true; }
# AddressSanitizer holds freed memory in a quarantine (256 MB) before reusing it, so the resident
# size climbs through the first levels; flat memory shows from a tenth of the run to its end.
start="" tenth="" last=""
while kill -0 "$game" 2>/dev/null; do
  now="$(memory || true)"
  if [ -n "$now" ]; then
    last="$now"
    done_levels="$(levelsDone)"
    [ -z "$start" ] && [ "${done_levels:-0}" -ge 1 ] && start="$now"
    [ -z "$tenth" ] && [ "${done_levels:-0}" -ge $(((levels + 9) / 10)) ] && tenth="$now"
  fi
  sleep 0.5
done
status=0
wait "$game" || status=$?

played="$(levelsDone)"
echo "levels played: $played of $levels (exit code $status)"
tail -n 1 "$data/table.txt"
show() { read -r rss hwm <<<"${2:-? ?}"; printf '%-22s RSS %s kB, max RSS %s kB\n' "$1" "$rss" "$hwm"; }
show "after the first level:" "$start"
show "after a tenth:" "$tenth"
show "at the end:" "$last"
if [ -s "$data/sanitizers.txt" ]; then
  echo "sanitizer output:" >&2
  head -n 60 "$data/sanitizers.txt" >&2
  status=1
fi
exit "$status"
