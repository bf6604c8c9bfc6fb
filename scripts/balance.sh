#!/usr/bin/env bash
# Measures how hard each mission is: plays one headless mission per mission × gun × seed with
# the autopilot (each in a fresh data folder) and prints, per mission and gun, the win rate and
# the median game time to the win or the loss, and per mission over all guns; a run that ended
# unfinished (neither won nor lost) counts in its own column. Exits 1 when a run failed (no report).
#   --seeds N        seeds per mission and gun (default 20)
#   --missions N     missions 1..N (default: every level record of the gameplay scene)
#   --guns LIST      gun ids, comma separated (default 0,1,2,3)
#   --profile NAME   autopilot profile: human (default), play or idle
#   --upgrades N     every gun's upgrades at level N (0-4) in every run past Mission 6 (default 0)
#   --binary FILE    the game to run (default: the release build, built if needed)
#   -- ARGS...       further options for every run of the game (e.g. --content-dir DIR)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

seeds=20
missions=""
guns="0,1,2,3"
profile="human"
upgrades=0
binary=""
extra=()
usage() { echo "balance.sh: $1 (try --help)" >&2; exit 2; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seeds|--missions|--guns|--profile|--upgrades|--binary) [[ $# -ge 2 ]] || usage "$1 needs a value" ;;&
    --seeds) seeds="$2"; shift 2 ;;
    --missions) missions="$2"; shift 2 ;;
    --guns) guns="$2"; shift 2 ;;
    --profile) profile="$2"; shift 2 ;;
    --upgrades) upgrades="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) usage "unknown argument $1" ;;
  esac
done
# Refused before a single game runs: a bad value would otherwise fail every run.
[[ "$seeds" =~ ^[1-9][0-9]*$ ]] || usage "--seeds takes a whole number of 1 or more, got \"$seeds\""
[[ "$upgrades" =~ ^[0-4]$ ]] || usage "--upgrades takes a level from 0 to 4, got \"$upgrades\""
[[ -z "$missions" || "$missions" =~ ^[1-9][0-9]*$ ]] || usage "--missions takes a whole number of 1 or more, got \"$missions\""
[[ "$guns" =~ ^[0-3](,[0-3])*$ ]] || usage "--guns takes gun ids from 0 to 3 separated by commas, got \"$guns\""
[[ "$profile" =~ ^(human|play|idle)$ ]] || usage "--profile takes human, play or idle, got \"$profile\""

if [[ -z "$binary" ]]; then
  binary="$root/build-release/app/seaguard"
  # Rebuilt when any source or build file is newer than the game.
  if [[ ! -x "$binary" ]] || [[ -n "$(find "$root" \( -path "$root/build*" -o -path "$root/.git" \) -prune -o \
        \( -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt \) -newer "$binary" -print -quit)" ]]; then
    "$root/scripts/build.sh" --release seaguard >/dev/null
  fi
fi
[[ -x "$binary" ]] || { echo "balance.sh: no game at $binary" >&2; exit 1; }
command -v python3 >/dev/null || { echo "balance.sh: needs python3 for its table (apt-get install python3)" >&2; exit 1; }

if [[ -z "$missions" ]]; then
  content="$root/content"
  for ((i = 0; i + 1 < ${#extra[@]}; ++i)); do
    [[ "${extra[i]}" == --content-dir ]] && content="${extra[i + 1]}"
  done
  missions="$(python3 "$root/scripts/balance.py" records "$content/scenes/Gameplay.json")"
fi

runs="$(mktemp -d)"
trap 'rm -rf "$runs"' EXIT

play_one() {
  local binary="$1" profile="$2" runs="$3" mission="$4" gun="$5" seed="$6"
  local data
  read -r -a extra <<<"$BALANCE_GAME_ARGS"
  # The first six missions are a new player's: no upgrades bought yet.
  local upgraded=()
  if ((mission > 6 && BALANCE_UPGRADES > 0)); then upgraded=(--upgrades "$BALANCE_UPGRADES"); fi
  data="$(mktemp -d)"
  "$binary" --headless --quiet --no-analytics --data-dir "$data" --autoplay "$profile" \
    --mission "$mission" --gun "$gun" --seed "$seed" "${upgraded[@]}" \
    --report "$runs/$mission-$gun-$seed.json" "${extra[@]}" >/dev/null 2>"$runs/$mission-$gun-$seed.err" ||
    echo "exit code $?; $(tail -n 3 "$data/seaguard.log" | tr '\n' ' ')" >>"$runs/$mission-$gun-$seed.err"
  rm -rf "$data"
}
export -f play_one
export BALANCE_GAME_ARGS="${extra[*]:-}"
export BALANCE_UPGRADES="$upgrades"

SECONDS=0
for ((m = 1; m <= missions; ++m)); do
  for g in ${guns//,/ }; do
    for ((s = 1; s <= seeds; ++s)); do echo "$m $g $s"; done
  done
done | xargs -P "$(nproc)" -n 3 bash -c 'play_one "$0" "$1" "$2" "$3" "$4" "$5"' "$binary" "$profile" "$runs"
elapsed=$SECONDS

status=0
python3 "$root/scripts/balance.py" table "$runs" "$missions" "$guns" "$seeds" || status=$?
echo "profile $profile, upgrades $upgrades past Mission 6, $seeds seeds, $(( missions * $(tr ',' '\n' <<<"$guns" | wc -l) * seeds )) runs in $elapsed s"
exit "$status"
