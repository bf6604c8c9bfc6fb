#!/usr/bin/env bash
# Installs the Debian packages Seaguard builds, runs and tests with.
# Quick when everything is present: apt is only touched for missing packages.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev nlohmann-json3-dev
  libsqlite3-dev libstb-dev fonts-dejavu-core uuid-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  # the Clang build and the fuzz targets (Clang 14 lacks std::source_location with GCC 12's library)
  clang-16 libclang-rt-16-dev libfuzzer-16-dev
  # software OpenGL and a virtual display for the rendering tests
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libgles2 mesa-utils
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
