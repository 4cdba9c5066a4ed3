#!/usr/bin/env bash
# Determinism and behaviour of the scene tests. Runs every scene test (content/tests/*.timeline)
# twice with --trace: the two outputs (log, trace, failures and exit code) must be the same byte
# for byte, and their SHA-256 must be the one kept for that test in content/tests/traces.sha256.
# A change of behaviour is therefore always a deliberate change of that file:
#   scripts/traces.sh --update     rewrites the digests from the current build (review the diff)
# Usage: scripts/traces.sh [--update] [AULA_BINARY]   (default binary: build/aula)
set -euo pipefail
cd "$(dirname "$0")/.."

update=0
if [ "${1:-}" = --update ]; then update=1; shift; fi
aula=${1:-build/aula}
digests=content/tests/traces.sha256
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

capture() {  # timeline, output file
  local rc=0
  "$aula" run --script "$1" --trace >"$2" 2>&1 || rc=$?
  echo "exit $rc" >>"$2"
}

bad=0
: >"$work/digests"
for t in content/tests/*.timeline; do
  name=$(basename "$t")
  capture "$t" "$work/first"
  capture "$t" "$work/second"
  if ! cmp -s "$work/first" "$work/second"; then
    echo "traces: $name is not deterministic: two runs differ" >&2
    diff "$work/first" "$work/second" | head -n 20 >&2 || true
    bad=1
  fi
  echo "$(sha256sum <"$work/first" | cut -d' ' -f1)  $name" >>"$work/digests"
done

if ((update)); then
  cp "$work/digests" "$digests"
  echo "traces: wrote $(wc -l <"$digests") digests to $digests"
  exit $bad
fi
if [ ! -f "$digests" ]; then
  echo "traces: $digests is missing (scripts/traces.sh --update makes it)" >&2
  exit 1
fi
if ! diff -u "$digests" "$work/digests" >"$work/changes"; then
  echo "traces: the trace of these scene tests changed (if meant, run scripts/traces.sh --update):" >&2
  grep '^[-+][0-9a-f]' "$work/changes" >&2 || true
  bad=1
fi
((bad)) || echo "traces: $(wc -l <"$digests") scene tests deterministic, digests unchanged"
exit $bad
