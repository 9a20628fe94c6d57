#!/usr/bin/env bash
# The mutation run (`make mutation`): Stryker over the page's files that guard users and their
# data, then the hand-made mutants of the engine's frame sealing and the server's rule
# evaluators. Not part of `make test`. Arguments narrow the page's run to some files
# (paths under sayfa/, e.g. src/oda/odaKurallari.ts); QUVANA_MUTASYON_YERLI=0 skips the
# native part, QUVANA_MUTASYON_SAYFA=0 the page's.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

durum=0
if [ "${QUVANA_MUTASYON_SAYFA:-1}" != 0 ]; then
  # The sandboxes sit two folders below the top, as sayfa/src/... files do below sayfa/:
  # these links make the tests' ../../../testdata and ../../../quvana-sunucu resolve.
  mkdir -p build/stryker-tmp build/mutasyon
  for d in testdata quvana-sunucu; do ln -sfn "$top/$d" "build/stryker-tmp/$d"; done
  secim=$(IFS=,; echo "$*")
  (cd sayfa && QUVANA_MUTASYON="$secim" npx stryker run stryker.config.mjs) || durum=1
  echo "mutation: page report in build/mutasyon/sayfa.html"
fi
if [ "${QUVANA_MUTASYON_YERLI:-1}" != 0 ]; then
  scripts/mutasyon-yerli.sh || durum=1
fi
exit $durum
