#!/usr/bin/env bash
# Installs what Seaguard needs, builds everything and runs every test.
# --sanitize runs the suite in a separate AddressSanitizer + UndefinedBehaviorSanitizer build;
# --release and --clang in the Release and Clang builds (see scripts/build.sh).
# --web builds the browser build (and the desktop game its report is compared with) and runs
# the browser tests (tests/web) in headless Chromium.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "${1:-}" = "--web" ]; then
  shift
  "$root/scripts/build.sh" --web "$@" > /dev/null
  "$root/scripts/build.sh" seaguard > /dev/null
  # One page at a time: each test's mission runs faster than real time on the shared CPU.
  exec node --test --test-concurrency=1 --test-timeout=900000 "$root/tests/web/"
fi
build_dir="$("$root/scripts/build.sh" "$@" | tail -n 1)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)" --timeout 600
