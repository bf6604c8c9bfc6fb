#!/usr/bin/env bash
# Installs what Seaguard needs, builds it and starts the game. Arguments go to the game
# (for example --headless --frames 600).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" seaguard > /dev/null
cd "$root"
exec "$root/build/app/seaguard" "$@"
