#!/usr/bin/env bash
# Configures and builds Seaguard with warnings as errors and prints the build folder:
#   (no option)  build/        GCC, RelWithDebInfo
#   --sanitize   build-asan/   GCC, Debug, AddressSanitizer + UndefinedBehaviorSanitizer
#   --release    build-release/ GCC, Release (the optimiser's own warnings)
#   --clang      build-clang/  clang-16, Debug
#   --fuzz       build-fuzz/   clang-16 with libFuzzer and the sanitizers, for the fuzz targets
#   --web        build-web/    Emscripten, Release: the browser build as a static site (index.html,
#                              page.js, seaguard.js/.wasm/.data); its build tree is build-web/.tree
# Further arguments go to the build tool (e.g. a target list).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build_dir="$root/build"
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
clang_args=(-DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16)
case "${1:-}" in
  --sanitize)
    build_dir="$root/build-asan"
    cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DSEAGUARD_SANITIZE=ON -DSEAGUARD_BENCH=OFF)
    shift ;;
  --release)
    build_dir="$root/build-release"
    cmake_args=(-DCMAKE_BUILD_TYPE=Release)
    shift ;;
  --clang)
    build_dir="$root/build-clang"
    cmake_args=(-DCMAKE_BUILD_TYPE=Debug "${clang_args[@]}")
    shift ;;
  --fuzz)
    build_dir="$root/build-fuzz"
    cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEAGUARD_FUZZ=ON -DSEAGUARD_BENCH=OFF "${clang_args[@]}")
    shift ;;
  --web)
    shift
    "$root/scripts/install-deps.sh" --web >&2
    site="$root/build-web"
    # Emscripten's optimiser needs Debian's JavaScript modules, whichever node is on the PATH.
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
    emcmake cmake -S "$root" -B "$site/.tree" -G Ninja -DSEAGUARD_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
      -DSEAGUARD_BENCH=ON -DSEAGUARD_WEB_SOURCES="$site/.sources" -DSEAGUARD_WEB_SITE="$site" >&2
    cmake --build "$site/.tree" -- -j"$(nproc)" "$@" >&2
    echo "$site"
    exit 0 ;;
esac

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DSEAGUARD_WERROR=ON "${cmake_args[@]}" >&2
cmake --build "$build_dir" -- -j"$(nproc)" "$@" >&2
echo "$build_dir"
