#!/usr/bin/env bash
# Installs what Aula needs from Debian's packages (when missing), then configures and builds.
# Environment: AULA_BUILD_DIR (default build), AULA_SANITIZE=1 for an address/UB-sanitized build,
# AULA_EXTRA_PACKAGES (more Debian packages to install), AULA_PACKAGES_ONLY=1 (install, don't build),
# AULA_WINDOW=0 for a headless build without the window.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build ccache g++ pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev
          libbenchmark-dev libbullet-dev libbox2d-dev libsimdjson-dev
          # the window: SDL2 with pictures, sound and text, OpenGL through libepoxy on Mesa, the font,
          # and a virtual display for drawing without a screen
          libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev libgl1-mesa-dri
          fonts-dejavu-core xvfb xauth
          ${AULA_EXTRA_PACKAGES:-})
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || true
    apt-get install -y -qq "${missing[@]}" >/dev/null
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "setup: these Debian packages are missing; install them as root and run again:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 2
  fi
fi

[ "${AULA_PACKAGES_ONLY:-0}" = 1 ] && exit 0

build=${AULA_BUILD_DIR:-build}
sanitize=OFF
[ "${AULA_SANITIZE:-0}" = 1 ] && sanitize=ON
window=()
[ "${AULA_WINDOW:-}" = 0 ] && window=(-DAULA_WINDOW=OFF)
cmake -S . -B "$build" -G Ninja -DAULA_SANITIZE="$sanitize" "${window[@]}" >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build "$build" -j "$jobs"
