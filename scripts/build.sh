#!/usr/bin/env bash
# Configures and builds Seaguard into a build folder: build/ (or build-asan/ with --sanitize).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build_dir="$root/build"
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build_dir="$root/build-asan"
  cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DSEAGUARD_SANITIZE=ON -DSEAGUARD_BENCH=OFF)
fi

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja "${cmake_args[@]}" >&2
cmake --build "$build_dir" -- -j"$(nproc)" "$@" >&2
echo "$build_dir"
