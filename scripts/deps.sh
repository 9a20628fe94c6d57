#!/usr/bin/env bash
# Installs what the build and the tests need; skips what is already there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

paketler=$(grep -v '^\s*#' "$top/scripts/debian-packages.txt" | xargs)
# One query for the whole list: a query per package cost seconds on every run.
kurulu=" $(dpkg-query -W -f='${Status} ${Package}\n' $paketler 2>/dev/null | awk '$1 $2 $3 == "installokinstalled" { printf "%s ", $4 }' || true)"
eksik=()
for p in $paketler; do
  case "$kurulu" in *" $p "*) ;; *) eksik+=("$p") ;; esac
done
if [ ${#eksik[@]} -gt 0 ]; then
  echo "deps: installing ${eksik[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${eksik[@]}"
fi

# The page's packages, from the lock file; again only when the lock changed.
cd "$top/sayfa"
damga=node_modules/.quvana-lock
if [ ! -f "$damga" ] || ! cmp -s package-lock.json "$damga"; then
  echo "deps: npm ci"
  npm ci --no-audit --no-fund
  cp package-lock.json "$damga"
fi
