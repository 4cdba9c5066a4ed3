#!/usr/bin/env bash
# Sets up, builds and runs every test: the GoogleTest suites (through CTest) and the scene tests.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
build=${AULA_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
"$build/aula" test content/tests
