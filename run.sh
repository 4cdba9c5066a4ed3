#!/usr/bin/env bash
# Sets up, builds and runs the embedded default build headless with its demo timeline, tracing.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec "${AULA_BUILD_DIR:-build}/aula" run content/build.json --script content/demo.timeline --trace "$@"
