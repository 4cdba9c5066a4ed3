#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang 16 and libFuzzer, AddressSanitizer and UBSan, in the
# sanitized build (build-sanitize/, the one the sanitized tests run in), and runs each for SECONDS (default 60) from seeds out of content/ with its
# dictionary. Stops at the first crash, leak, hang or sanitizer report; the input that caused it
# is kept as build-sanitize/artifacts/<Target>-crash-... (replay: build-sanitize/<Target> FILE).
# Usage: scripts/fuzz.sh [SECONDS] [SceneFuzz|BuildListFuzz|TimelineFuzz|ScenePlayFuzz ...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(SceneFuzz BuildListFuzz TimelineFuzz ScenePlayFuzz)

# The sanitized, headless build (clang with libFuzzer's runtime); only the fuzz targets are built
# here, and nothing at all when the sanitized tests have built the tree already.
build=build-sanitize
AULA_BUILD_DIR=$build AULA_SANITIZE=1 AULA_WINDOW=0 AULA_TARGETS="${targets[*]}" scripts/setup.sh

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Seeds: the embedded build's own files, copied into the working corpus (which grows as it runs).
seed() {
  local corpus=$1
  shift
  mkdir -p "$corpus"
  for f in "$@"; do
    if [ -f "$f" ] && [ ! -e "$corpus/$(basename "$f")" ]; then cp "$f" "$corpus/"; fi
  done
}

for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  case $t in
    SceneFuzz | ScenePlayFuzz) dict=fuzz/scene.dict; seed "$corpus" content/scenes/*.json fuzz/seeds/scene/*.json ;;
    BuildListFuzz) dict=fuzz/build.dict; seed "$corpus" content/build.json fuzz/seeds/build/*.json ;;
    TimelineFuzz) dict=fuzz/timeline.dict; seed "$corpus" content/*.timeline content/tests/*.timeline fuzz/seeds/timeline/* ;;
    *) echo "fuzz: unknown target $t" >&2; exit 2 ;;
  esac
  mkdir -p "$build/artifacts"
  echo "fuzz: $t for ${seconds}s"
  # 30 s an input: a hang is still caught, while a sanitized run of a large demo scene on a busy
  # machine (two cores in CI, other builds here) is not taken for one (a 0.1 s input once was).
  "$build/$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -dict="$dict" \
              -artifact_prefix="$build/artifacts/$t-" -print_final_stats=1 "$corpus" 2>"$build/$t.log" || {
    tail -n 60 "$build/$t.log" >&2
    echo "fuzz: $t failed; the input is in $build/artifacts/" >&2
    exit 1
  }
  grep -E "^stat::number_of_executed_units|^Done" "$build/$t.log" || true
done
