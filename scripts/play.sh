#!/usr/bin/env bash
# Installs what Seaguard needs, builds it and starts the game. Arguments go to the game
# (for example --headless --frames 600).
#   --web [PORT]   builds the browser build instead and serves it on 127.0.0.1 (port 8080 by
#                  default), printing the address to open; Ctrl+C stops the server.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "${1:-}" = "--web" ]; then
  site="$("$root/scripts/build.sh" --web)"
  exec node "$root/scripts/serve-web.mjs" "$site" "${2:-8080}"
fi
"$root/scripts/build.sh" seaguard > /dev/null
cd "$root"
exec "$root/build/app/seaguard" "$@"
