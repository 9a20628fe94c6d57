#!/usr/bin/env bash
# Builds and runs every suite, then prints one line: N passed, N failed[, N skipped].
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# Every suite runs sealed in a network namespace of its own with only loopback up,
# so no test reaches an outside address even by mistake. Packages are installed
# before this (make test runs the installer first); nothing here needs the network.
# Inside it a veth pair (both ends in the namespace, so nothing leaves) gives Chromium's
# WebRTC an interface that is not the loopback, which it ignores when gathering candidates.
if [ -z "${QUVANA_AG_MUHURLU:-}" ] && [ "$(ip -o link show 2>/dev/null | awk -F': ' '{print $2}')" != lo ]; then
  if ! unshare -n true 2>/dev/null; then
    echo "test-all: cannot enter a network namespace of its own (unshare -n needs root)" >&2
    exit 1
  fi
  exec unshare -n -- bash -c 'ip link set lo up &&
    { ip link add qv0 type veth peer name qv1 && ip addr add 10.213.0.1/30 dev qv0 &&
      ip link set qv0 up && ip link set qv1 up || echo "test-all: no veth pair; WebRTC suites gather nothing"; } &&
    QUVANA_AG_MUHURLU=1 exec "$0" "$@"' "$top/scripts/test-all.sh" "$@"
fi
JOBS=${JOBS:-$(nproc)}
# A clean clone in another folder still hits what earlier builds on this machine cached.
# (The build folder is not hashed either: debug info then names the folder of the
# build that filled the cache, which only a debugger reads.)
export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
export QUVANA_FUZZ_SECONDS=${QUVANA_FUZZ_SECONDS:-5}
sonuc_dizin="$top/build/test-sonuclari"
mkdir -p "$sonuc_dizin"

gecen=0; kalan=0; atlanan=0
say() { gecen=$((gecen + $1)); kalan=$((kalan + $2)); atlanan=$((atlanan + $3)); }
# Each stage's wall time and the CPU its programs used, printed at the end: the
# run has a budget (README, "Test-run budget") and this is where it is watched.
asama=""; asama_bas=0; asama_cpu=0; sureler=(); cpu_dosyasi=$(mktemp)
cocuk_cpu() {  # sets cpu: CPU seconds used so far by this shell's finished children
  # `times` must run in this shell, not a subshell, to see its children.
  times >"$cpu_dosyasi"
  cpu=$(awk 'END { t = 0; for (i = 1; i <= NF; i++) { split($i, q, /[ms]/); t += q[1] * 60 + q[2] }
    printf "%d", t + 0.5 }' "$cpu_dosyasi")
}
asama_bitir() {
  [ -n "$asama" ] || return 0
  cocuk_cpu
  sureler+=("$(printf '%6ds %7ds  %s' $((SECONDS - asama_bas)) $((cpu - asama_cpu)) "$asama")")
  asama=""
}
adim() { asama_bitir; asama="$*"; asama_bas=$SECONDS; cocuk_cpu; asama_cpu=$cpu; printf '\n=== %s\n' "$*"; }

# ctest_say LOG: adds the counts of one ctest run.
ctest_say() {
  local log=$1 toplam=0 basarisiz=0 atla=0 satir
  satir=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [ -n "$satir" ]; then
    basarisiz=$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$satir")
    toplam=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$satir")
  fi
  atla=$(grep -cE '\((Skipped|Disabled)\)$' "$log" || true)
  say $((toplam - basarisiz - atla)) "$basarisiz" "$atla"
}

# vitest_say JSON EXIT: adds the counts of one vitest run.
vitest_say() {
  local json=$1 kod=$2 sayilar
  # A report cut short (a full disk, a crash) counts as one failure; the run goes on to its last line.
  if [ -f "$json" ] && sayilar=$(node -e 'const r=require(process.argv[1]);console.log(r.numPassedTests,r.numFailedTests,r.numPendingTests+(r.numTodoTests||0))' "$json" 2>/dev/null); then
    set -- $sayilar
    say "$1" "$2" "$3"
    [ "$kod" != 0 ] && [ "$2" = 0 ] && say 0 1 0
  else
    echo "test-all: no readable report in $json" >&2
    say 0 1 0
  fi
}

source "$top/scripts/ortam.sh"
# The engines of the suites ask only this machine, whatever the caller has set.
unset QUVANA_STUN_SUNUCULARI QUVANA_LAN_YOKLAMA
QUVANA_OZEL_EKRAN=1 ortam_baslat
trap ortam_durdur EXIT
# The suites log and store into private folders, never the user's own.
unset LOCALAPPDATA
export XDG_STATE_HOME="$ORTAM_DIZIN/state" XDG_DATA_HOME="$ORTAM_DIZIN/data"
mkdir -p "$XDG_STATE_HOME" "$XDG_DATA_HOME"

adim "page: type check and build"
if (cd sayfa && npm run build) >"$sonuc_dizin/sayfa-build.log" 2>&1; then say 1 0 0
else cat "$sonuc_dizin/sayfa-build.log"; say 0 1 0; fi

adim "native: build with AddressSanitizer and UndefinedBehaviorSanitizer"
if cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUVANA_SANITIZE=ON >"$sonuc_dizin/cmake.log" 2>&1 \
   && cmake --build build/test -j "$JOBS" >>"$sonuc_dizin/cmake.log" 2>&1; then
  adim "native: tests (ctest)"
  # As in the browser suites, a case that misses a real-time deadline on a loaded machine gets
  # one more run; its failed first try stays in the log.
  (cd build/test && ctest -j "$JOBS" --output-on-failure --repeat until-pass:2 -LE fuzz) 2>&1 | tee "$sonuc_dizin/ctest.log" | grep -E '^\s*[0-9]+/[0-9]+ Test|tests passed|Failed|\*\*\*' | grep -vE ' Passed ' | tail -200
  ctest_say "$sonuc_dizin/ctest.log"
else
  tail -60 "$sonuc_dizin/cmake.log"; say 0 1 0
fi

adim "native: ThreadSanitizer suites"
if cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUVANA_TSAN=ON -DQUVANA_BENCH=OFF >"$sonuc_dizin/tsan.log" 2>&1 \
   && cmake --build build/tsan -j "$JOBS" --target tsan_suites >>"$sonuc_dizin/tsan.log" 2>&1; then
  if (cd build/tsan && ctest -N -L tsan | grep -q 'Total Tests: [1-9]'); then
    (cd build/tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest -j "$JOBS" --output-on-failure --repeat until-pass:2 -L tsan) 2>&1 | tee "$sonuc_dizin/ctest-tsan.log" | grep -E 'tests passed|Failed|\*\*\*' | grep -vE ' Passed ' | tail -100
    ctest_say "$sonuc_dizin/ctest-tsan.log"
  fi
else
  tail -60 "$sonuc_dizin/tsan.log"; say 0 1 0
fi

adim "native: fuzz targets (${QUVANA_FUZZ_SECONDS}s each)"
if CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUVANA_FUZZ=ON -DQUVANA_BENCH=OFF >"$sonuc_dizin/fuzz.log" 2>&1 \
   && cmake --build build/fuzz -j "$JOBS" --target fuzzers >>"$sonuc_dizin/fuzz.log" 2>&1; then
  if (cd build/fuzz && ctest -N -L fuzz | grep -q 'Total Tests: [1-9]'); then
    (cd build/fuzz && ctest -j "$JOBS" --output-on-failure -L fuzz) 2>&1 | tee "$sonuc_dizin/ctest-fuzz.log" | grep -E 'tests passed|Failed|\*\*\*' | grep -vE ' Passed ' | tail -100
    ctest_say "$sonuc_dizin/ctest-fuzz.log"
  fi
else
  tail -60 "$sonuc_dizin/fuzz.log"; say 0 1 0
fi

adim "page: unit tests (vitest)"
rm -f "$sonuc_dizin/vitest.json"
(cd sayfa && npx vitest run --reporter=dot --reporter=json --outputFile.json="$sonuc_dizin/vitest.json") 2>&1 | tail -40
vitest_say "$sonuc_dizin/vitest.json" "${PIPESTATUS[0]}"

# tarayici_grubu GROUP: runs one group of browser test files (vitest.browser.config.ts names
# them); its report is vitest-tarayici-GROUP.json.
tarayici_grubu() {
  rm -f "$sonuc_dizin/vitest-tarayici-$1.json"
  (cd sayfa && QUVANA_TARAYICI_GRUBU=$1 QUVANA_BUILD="$top/build/test" npx vitest run --config vitest.browser.config.ts \
    --reporter=dot --reporter=json --outputFile.json="$sonuc_dizin/vitest-tarayici-$1.json") 2>&1 | tail -40
  return "${PIPESTATUS[0]}"
}

adim "page: browser tests (Chromium), files side by side"
tarayici_grubu paralel; paralel_kod=$?
adim "page: browser tests (Chromium), files that need the machine alone"
tarayici_grubu yalniz; yalniz_kod=$?
# One report of both; a group that left no report counts as a failure.
rm -f "$sonuc_dizin/vitest-tarayici.json"
raporlar=()
for g in paralel yalniz; do
  [ -f "$sonuc_dizin/vitest-tarayici-$g.json" ] && raporlar+=("$sonuc_dizin/vitest-tarayici-$g.json")
done
[ ${#raporlar[@]} -gt 0 ] && node scripts/vitest-tekrar.mjs topla "$sonuc_dizin/vitest-tarayici.json" "${raporlar[@]}"
tarayici_kod=0
[ "$paralel_kod" = 0 ] && [ "$yalniz_kod" = 0 ] && [ ${#raporlar[@]} = 2 ] || tarayici_kod=1
# Real audio, engines and Chromium on a loaded machine: a few failed files get one more
# run each in a fresh browser and backend; more than that is a fault, not the load.
if [ -f "$sonuc_dizin/vitest-tarayici.json" ]; then
  mapfile -t tekrar_dosyalari < <(node scripts/vitest-tekrar.mjs dosyalar "$sonuc_dizin/vitest-tarayici.json")
  if [ "${#tekrar_dosyalari[@]}" -gt 0 ] && [ "${#tekrar_dosyalari[@]}" -le 4 ]; then
    adim "page: browser test files run again: ${#tekrar_dosyalari[@]}"
    rm -f "$sonuc_dizin/vitest-tarayici-tekrar.json"
    (cd sayfa && QUVANA_BUILD="$top/build/test" npx vitest run --config vitest.browser.config.ts --reporter=dot --reporter=json --outputFile.json="$sonuc_dizin/vitest-tarayici-tekrar.json" "${tekrar_dosyalari[@]}") 2>&1 | tail -40
    if [ -f "$sonuc_dizin/vitest-tarayici-tekrar.json" ]; then
      cp "$sonuc_dizin/vitest-tarayici.json" "$sonuc_dizin/vitest-tarayici-ilk.json"
      node scripts/vitest-tekrar.mjs birlestir "$sonuc_dizin/vitest-tarayici.json" "$sonuc_dizin/vitest-tarayici-tekrar.json"
      tarayici_kod=$?
    fi
  fi
fi
vitest_say "$sonuc_dizin/vitest-tarayici.json" "$tarayici_kod"

# The names of what failed, last, where a short tail of the output still shows them.
adim "failed"
for log in "$sonuc_dizin"/ctest*.log; do
  [ -f "$log" ] && sed -n '/The following tests FAILED/,$p' "$log" | grep -E '^\s*[0-9]+ - ' | sed 's/^\s*/  native: /'
done
for json in "$sonuc_dizin/vitest.json" "$sonuc_dizin/vitest-tarayici.json"; do
  [ -f "$json" ] && node -e 'for (const d of require(process.argv[1]).testResults)
    for (const t of d.assertionResults) if (t.status === "failed") console.log("  page:", d.name.replace(/.*\/sayfa\//, ""), "›", t.fullName)' "$json"
done

asama_bitir
printf '\n=== stage times (wall, CPU; %d jobs on %d cores)\n' "$JOBS" "$(nproc)"
printf '%s\n' "${sureler[@]}"
printf '%6ds  in all\n' "$SECONDS"

echo
if [ "$atlanan" -gt 0 ]; then
  echo "$gecen passed, $kalan failed, $atlanan skipped"
else
  echo "$gecen passed, $kalan failed"
fi
[ "$kalan" -eq 0 ]
