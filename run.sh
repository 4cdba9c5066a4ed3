#!/usr/bin/env bash
# Sets up and builds, then plays the embedded default build: in the window when a display is
# available (and the build has the window), else headless with its demo timeline, tracing.
# AULA_HEADLESS=1 always runs the headless demo. Further arguments go to the command run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
aula="${AULA_BUILD_DIR:-build}/aula"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${AULA_HEADLESS:-0}" != 1 ] &&
   grep -q "Opens the window" < <("$aula" play --help); then
  echo "run.sh: a display is available: opening the window (aula play content/build.json)"
  exec "$aula" play content/build.json "$@"
fi
echo "run.sh: no display: running the headless demo (aula run content/build.json --script content/demo.timeline --trace)"
exec "$aula" run content/build.json --script content/demo.timeline --trace "$@"
