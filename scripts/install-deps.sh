#!/usr/bin/env bash
# Installs the Debian packages Seaguard builds, runs and tests with.
# Quick when everything is present: apt is only touched for missing packages.
#   --web   also what the browser build and its tests need: Emscripten, Chromium, and the
#           Bullet and SQLite source packages (unpacked into build-web/.sources), which are
#           compiled to WebAssembly since Debian has no WebAssembly build of them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
web=0
if [ "${1:-}" = "--web" ]; then
  web=1
fi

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
if [ "$web" = 1 ]; then
  # tcl makes SQLite's single-file source; dpkg-dev unpacks the source packages.
  packages+=(emscripten chromium tcl dpkg-dev)
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  updated=1
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "$web" = 1 ] || exit 0

# The source packages come from the same Debian mirror as the binary ones.
sources="$root/build-web/.sources"
if ls -d "$sources"/bullet-*/src > /dev/null 2>&1 && ls -d "$sources"/sqlite3-*/src > /dev/null 2>&1; then
  exit 0
fi
list=/etc/apt/sources.list.d/seaguard-web-src.sources
if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  mirror="$(grep -rhos "URIs: *http[^ ]*/debian\b" /etc/apt/sources.list.d/*.sources | head -n1 | sed 's/URIs: *//')"
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  echo "Adding the source packages of ${mirror:-http://deb.debian.org/debian} ($suite) to apt"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "${mirror:-http://deb.debian.org/debian}" "$suite" "$suite" | "${sudo_cmd[@]}" tee "$list" > /dev/null
  updated=0
fi
[ "$updated" = 1 ] || "${sudo_cmd[@]}" apt-get update -qq
mkdir -p "$sources"
(cd "$sources" && apt-get source -qq bullet sqlite3)
