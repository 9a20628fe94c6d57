#!/usr/bin/env bash
# Runs every benchmark program of a build tree (named *_bench) and prints their figures.
set -uo pipefail
dizin=${1:-build/bench}
# Engines started by the benchmarks ask only this machine about the network.
source "$(dirname "$0")/ortam.sh"
yerel_ag_adresleri
bulundu=0
while IFS= read -r b; do
  bulundu=1
  printf '\n=== %s\n' "$(basename "$b")"
  "$b" || echo "bench: $(basename "$b") failed"
done < <(find "$dizin" -type f -name '*_bench' -perm -u+x | sort)
# Page benchmarks (sayfa/tests/tarayici/*_bench.ts) run in Debian's Chromium through vite-node.
for b in sayfa/tests/tarayici/*_bench.ts; do [ -e "$b" ] || continue; bulundu=1; printf '\n=== %s\n' "$(basename "$b" .ts)"; (cd sayfa && npx vite-node "tests/tarayici/$(basename "$b")") || echo "bench: $(basename "$b") failed"; done
[ "$bulundu" = 1 ] || echo "bench: no benchmark programs built yet"
