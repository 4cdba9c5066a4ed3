#!/usr/bin/env bash
# Installs what Aula needs from Debian's packages (when missing), then configures and builds.
# Environment: AULA_BUILD_DIR (default build), AULA_SANITIZE=1 for an address/UB-sanitized build,
# AULA_EXTRA_PACKAGES (more Debian packages to install), AULA_PACKAGES_ONLY=1 (install, don't build),
# AULA_WINDOW=0 for a headless build without the window, AULA_TARGETS (build only these targets).
# The sanitized build is made with clang and also holds the fuzz targets (scripts/fuzz.sh), so one
# sanitized build serves the sanitized tests and the fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build ccache g++ pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev
          libbenchmark-dev libbullet-dev libbox2d-dev libsimdjson-dev
          # the window: SDL2 with pictures, sound and text, OpenGL through libepoxy on Mesa, the font,
          # and a virtual display for drawing without a screen
          libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev libgl1-mesa-dri
          fonts-dejavu-core xvfb xauth
          ${AULA_EXTRA_PACKAGES:-})
[ "${AULA_SANITIZE:-0}" = 1 ] && packages+=(clang-16 libclang-rt-16-dev)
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
options=(-DAULA_SANITIZE=OFF -DAULA_FUZZ=OFF)
if [ "${AULA_SANITIZE:-0}" = 1 ]; then
  # -O1 with line tables only: what the sanitizers' reports need, and far cheaper to compile than
  # -O2 with full debug information; NDEBUG as in the plain build, so both run the same code.
  options=(-DCMAKE_CXX_COMPILER=clang++-16 -DAULA_FUZZ=ON -DAULA_BENCH=OFF
           "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG")
  # A tree configured earlier with another compiler is configured afresh (its objects stay cached).
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++-16" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  fi
fi
[ "${AULA_WINDOW:-}" = 0 ] && options+=(-DAULA_WINDOW=OFF)
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
targets=()
for t in ${AULA_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j "$jobs" "${targets[@]}"
