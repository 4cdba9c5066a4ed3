#!/usr/bin/env bash
# Soak: a million frames of the riddle world (scene 5) and of the physics demo (scene 6), the
# pointer pressing, dragging and releasing over a grid of points across the screen every 100
# frames. The peak memory of the whole run must stay within 10% of the peak of its first 10,000
# frames (the same run, timeline and all, cut short by --max-game-time: runs are deterministic, so
# it is the same start). A frame loop that keeps something for every frame, press or log line
# fails here.
# Usage: scripts/soak.sh [AULA_BINARY] [FRAMES]   (default build/aula, 1000000 frames)
set -euo pipefail
cd "$(dirname "$0")/.."

aula=${1:-build/aula}
frames=${2:-1000000}
early=10000
# Under AddressSanitizer freed memory waits in a quarantine (256 MB by default) before reuse. Any
# quarantine fills at the pace of the frame loop's own allocations and frees, so with a loop that
# allocates little it is still filling after the first 10,000 frames and reads as growth (a 4 MB
# one did: 87 MB then 95 MB, flat without it). The soak is about the program's own memory, so it
# runs without one; the sanitized tests and the fuzz targets keep theirs for uses after free.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Blocks of 100 frames at 300 frames a second (a million frames is 3,333 s of game time).
timeline() {  # blocks
  local x y i
  echo "fps 300"
  for ((i = 0; i < $1; i++)); do
    x=$((160 + (i % 4) * 320)); y=$((120 + (i / 4 % 3) * 240))
    echo "press $x $y"
    echo "frames 2"
    echo "move $((x + 24)) $((y + 12))"
    echo "frames 2"
    echo "release"
    echo "frames 96"
  done
}
timeline $((frames / 100)) >"$work/soak.timeline"

peak() {  # scene, frames: the peak resident memory in KiB of the run cut short after those frames
  local rc=0 seconds
  seconds=$(awk -v n="$2" 'BEGIN { printf "%.4f", (n + 0.5) / 300 }')
  /usr/bin/time -f %M -o "$work/peak" "$aula" run content/build.json --scene "$1" --script "$work/soak.timeline" \
    --max-game-time "$seconds" >"$work/out" 2>"$work/err" || rc=$?
  # Cut short, the run ends with the one failure of the command that would have gone past.
  if ! { ((rc == 0)) || { ((rc == 1)) && grep -q "past --max-game-time" "$work/err"; }; }; then
    echo "soak: scene $1 failed (exit $rc):" >&2
    tail -n 20 "$work/err" >&2
    exit 1
  fi
  tail -n 1 "$work/peak"
}

bad=0
for scene in 5 6; do
  start=$SECONDS
  first=$(peak "$scene" "$early")
  last=$(peak "$scene" "$frames")
  limit=$((first + first / 10))
  verdict=ok
  ((last <= limit)) || { verdict="FAILED: more than 10% above"; bad=1; }
  echo "soak: scene $scene: peak $first KiB after $early frames, $last KiB after $frames frames" \
       "($((SECONDS - start)) s): $verdict"
done
exit $bad
