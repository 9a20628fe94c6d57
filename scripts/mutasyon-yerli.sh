#!/usr/bin/env bash
# Hand-made mutants of the native code that guards users (no C++ mutation tool is packaged in
# Debian 12): each line of scripts/yerli-mutantlar.txt puts one fault into a copy of the tree
# (build/mutasyon-yerli/agac), builds the named test targets and expects one of them to fail.
# Prints one line per mutant and a summary; exits non-zero when a mutant survives or a line
# no longer applies (its text is gone or ambiguous, or the mutant does not compile).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
liste=${1:-$top/scripts/yerli-mutantlar.txt}
kok=$top/build/mutasyon-yerli
agac=$kok/agac
yapi=$kok/yapi
jobs=${QUVANA_MUTASYON_JOBS:-3}
mkdir -p "$agac" "$kok/gunluk"

# Every copied file counts as new (-m): an object built from an earlier mutant is never taken
# for the clean one; the compiler cache makes the rebuild of unchanged files cheap.
echo "mutation (native): copying the tree to $agac"
tar -C "$top" --exclude=./build --exclude=./.git --exclude=./sayfa/node_modules --exclude=./sayfa/dist \
  -cf - . | tar -C "$agac" -xmf -
if [ ! -f "$yapi/build.ninja" ]; then
  cmake -S "$agac" -B "$yapi" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUVANA_SANITIZE=ON -DQUVANA_BENCH=OFF >"$kok/gunluk/cmake.log" 2>&1
fi

hedefler=$(grep -v '^\s*#' "$liste" | grep '@@' | awk -F' @@ ' '{ print $2 }' | tr ' ' '\n' | sort -u | xargs)
echo "mutation (native): building $hedefler"
cmake --build "$yapi" -j "$jobs" --target $hedefler >"$kok/gunluk/ilk-derleme.log"

calistir() {  # the test programs of the named targets; fails when one of them fails
  local h p
  for h in $1; do
    p=$(find "$yapi" -name "$h" -type f -perm -u+x | head -1)
    [ -n "$p" ] || { echo "no program $h" >&2; return 2; }
    (cd "$(dirname "$p")" && timeout 600 "$p" --gtest_brief=1) || return 1
  done
}
calistir "$hedefler" >"$kok/gunluk/temiz.log" 2>&1 || {
  echo "mutation (native): the unmutated tests fail, see $kok/gunluk/temiz.log" >&2
  exit 1
}

no=0 oldu=0 kaldi=0 bozuk=0
while IFS= read -r satir; do
  case "$satir" in ''|'#'*) continue ;; esac
  no=$((no + 1))
  dosya=${satir%% @@ *}; kalan=${satir#* @@ }
  hedef=${kalan%% @@ *}; kalan=${kalan#* @@ }
  eski=${kalan%% @@ *}; yeni=${kalan#* @@ }
  eski=${eski//\\n/$'\n'}; yeni=${yeni//\\n/$'\n'}
  f=$agac/$dosya
  asil=$(cat "$f"; printf x); asil=${asil%x}
  kalanlar=${asil//"$eski"/}
  adet=$(( (${#asil} - ${#kalanlar}) / ${#eski} ))
  ad="#$no $dosya: $(printf '%s' "${eski%%$'\n'*}" | cut -c1-70)"
  if [ "$adet" -ne 1 ]; then
    echo "NOT APPLIED ($adet matches) $ad"; bozuk=$((bozuk + 1)); continue
  fi
  printf '%s' "${asil/"$eski"/"$yeni"}" >"$f"
  if ! cmake --build "$yapi" -j "$jobs" --target $hedef >"$kok/gunluk/$no.log" 2>&1; then
    echo "DOES NOT COMPILE $ad (see $kok/gunluk/$no.log)"; bozuk=$((bozuk + 1))
  elif calistir "$hedef" >>"$kok/gunluk/$no.log" 2>&1; then
    echo "SURVIVED $ad"; kaldi=$((kaldi + 1))
  else
    echo "killed $ad"; oldu=$((oldu + 1))
  fi
  printf '%s' "$asil" >"$f"
  touch "$f"
done <"$liste"

# put back the objects of the last mutant
cmake --build "$yapi" -j "$jobs" --target $hedefler >/dev/null 2>&1 || true
echo "mutation (native): $no mutants, $oldu killed, $kaldi survived, $bozuk not applied"
[ "$kaldi" -eq 0 ] && [ "$bozuk" -eq 0 ]
