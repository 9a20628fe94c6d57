#!/usr/bin/env bash
# Runs every benchmark program of a build tree (named *_bench), or only the one
# named after the tree, and prints their figures.
# Each runs with its standard input closed, so a child (ffmpeg, a shell) cannot eat
# anything of ours; a benchmark that fails is named at the end and the run fails.
set -uo pipefail
dizin=${1:-build/bench}
yalniz=${2:-}
# Engines started by the benchmarks ask only this machine about the network.
source "$(dirname "$0")/ortam.sh"
yerel_ag_adresleri

mapfile -t programlar < <(find "$dizin" -type f -name "${yalniz:-*_bench}" -perm -u+x | sort)
# Page benchmarks (sayfa/tests/tarayici/*_bench.ts) run in Debian's Chromium through vite-node,
# against this tree's quvana-sunucu and scripted engine.
sayfa_benchleri=()
if [ -z "$yalniz" ]; then
  for b in sayfa/tests/tarayici/*_bench.ts; do [ -e "$b" ] && sayfa_benchleri+=("$b"); done
fi

if [ $((${#programlar[@]} + ${#sayfa_benchleri[@]})) = 0 ]; then
  echo "bench: no benchmark programs built yet" >&2
  exit 1
fi

basarisiz=()
calistir() {  # name, command...
  local ad=$1 kod
  shift
  printf '\n=== %s\n' "$ad"
  "$@" </dev/null
  kod=$?
  if [ "$kod" != 0 ]; then
    echo "bench: $ad FAILED (exit $kod)" >&2
    basarisiz+=("$ad")
  fi
}

for b in "${programlar[@]}"; do calistir "$(basename "$b")" "$b"; done
for b in "${sayfa_benchleri[@]}"; do
  calistir "$(basename "$b" .ts)" env QUVANA_BUILD="$(cd "$dizin" && pwd)" \
    bash -c 'cd sayfa && exec npx vite-node "tests/tarayici/$1"' _ "$(basename "$b")"
done

toplam=$((${#programlar[@]} + ${#sayfa_benchleri[@]}))
if [ ${#basarisiz[@]} != 0 ]; then
  printf '\nbench: %d of %d benchmarks FAILED: %s\n' "${#basarisiz[@]}" "$toplam" "${basarisiz[*]}" >&2
  exit 1
fi
printf '\nbench: all %d benchmarks ran\n' "$toplam"
