#!/usr/bin/env bash
# Installs what Seaguard needs, builds everything and runs every test.
# --sanitize runs the suite in a separate AddressSanitizer + UndefinedBehaviorSanitizer build;
# --release and --clang in the Release and Clang builds (see scripts/build.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$("$root/scripts/build.sh" "$@" | tail -n 1)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)" --timeout 600
