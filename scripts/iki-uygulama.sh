#!/usr/bin/env bash
# Two quvana-desktop instances on one machine, for checking by hand that they meet in a voice
# channel and hear each other. Runs in a network namespace of its own (only loopback), so the
# fixed ports of quvana-sunucu and the engines cannot clash with another run on the machine.
#
# Starts: one quvana-sunucu (--test), two verified accounts (a@iki.test and b@iki.test, password
# "gizli-sifre-1") who are members of the community "İki Uygulama" with the voice channel
# "Prova", a PulseAudio server with one output sink per app and a sine as each app's microphone
# (A hears nothing but B, B nothing but A: A's microphone plays 440 Hz, B's 660 Hz), and each app on its
# own 1280x720 X display with its own configuration, data, state and run-time folders and engine
# port. Then, from another shell:
#   scripts/iki-uygulama.sh katil              # both sign in and join "Prova" (xdotool, 1280x720 layout)
#   scripts/iki-uygulama.sh olc [SECONDS]      # records both outputs; each one's 440/660 Hz level
#   scripts/iki-uygulama.sh kaydet A|B SECONDS # records what the app plays into <dir>/A.wav
#   scripts/iki-uygulama.sh ekran A|B NAME     # screenshot of the display into <dir>/NAME.png
# Ctrl-C stops everything. Build first as `make build` does (build/run).
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin="${QUVANA_RUN_AGACI:-$top/build/run}"
dizin="${IKI_DIZIN:-/tmp/quvana-iki}"

# Another shell's step inside the running set-up's namespace.
icinde() {
  local pid ortam
  pid=$(cat "$dizin/pid" 2>/dev/null) || { echo "iki-uygulama: not running ($dizin/pid)" >&2; exit 1; }
  mapfile -t ortam <"$dizin/ortam"
  nsenter -t "$pid" -n env "${ortam[@]}" "$@"
}
# A click where the page is, after the pointer got there (a click in the same call as the move
# can land before WebKit has seen the pointer move).
tikla() { icinde env DISPLAY="$1" bash -c "xdotool mousemove $2 $3; sleep 0.3; xdotool click 1"; }
yaz() { icinde env DISPLAY="$1" xdotool "${@:2}"; }
ekran_adi() { grep -o "^EKRAN_$1=.*" "$dizin/ortam" | cut -d= -f2; }
case "${1:-}" in
  katil)
    for u in A B; do
      d=$(ekran_adi $u)
      tikla "$d" 640 269 && yaz "$d" key ctrl+a && yaz "$d" type --delay 30 "${u,,}@iki.test"
      yaz "$d" key Tab && yaz "$d" type --delay 30 gizli-sifre-1 && yaz "$d" key Return
      sleep 5; tikla "$d" 813 626                 # the terms: "Okudum, Kabul Ediyorum"
      sleep 5; tikla "$d" 702 60                  # the community
      sleep 3
      if [ $u = A ]; then tikla "$d" 131 170; else tikla "$d" 131 132; fi   # "Prova" (the owner also has text channels)
      sleep 3; tikla "$d" 812 471                 # "Kanala Katıl"
      sleep 5
    done
    exit 0 ;;
  olc)
    for u in A B; do "$0" kaydet $u "${2:-6}" >/dev/null & done; wait
    python3 - "$dizin/A.wav" "$dizin/B.wav" <<'PY'
import array, math, sys, wave
for f in sys.argv[1:]:
    w = wave.open(f); r = w.getframerate(); x = array.array('h', w.readframes(w.getnframes()))
    b = r // 20
    bl = [math.sqrt(sum(v * v for v in x[k:k + b]) / b) / 32768 for k in range(0, len(x) - b + 1, b)]
    def duzey(hz, n=2 * r):  # Goertzel over the first two seconds, as a sine's peak
        k = 2 * math.cos(2 * math.pi * hz / r); s1 = s2 = 0.0
        for v in x[:n]:
            s1, s2 = v / 32768 + k * s1 - s2, s1
        return 2 * math.sqrt(max(s1 * s1 + s2 * s2 - k * s1 * s2, 0)) / min(n, len(x))
    db = lambda a: '%.1f dBFS' % (20 * math.log10(a)) if a > 1e-6 else 'none'
    print(f'{f}: {len(x) / r:.1f} s; 440 Hz {db(duzey(440))}, 660 Hz {db(duzey(660))}; '
          f'50 ms windows with sound {sum(v > 0.01 for v in bl)}/{len(bl)}')
PY
    exit 0 ;;
  kaydet)
    icinde timeout -s INT "${3:-5}" parec -d "uyg_${2,,}.monitor" --rate=48000 --channels=1 --format=s16le \
      --file-format=wav "$dizin/${2}.wav"
    echo "$dizin/${2}.wav"; exit 0 ;;
  ekran)
    d=$(ekran_adi "$2")
    icinde import -display "$d" -window root "$dizin/${3}.png" && echo "$dizin/${3}.png"; exit 0 ;;
esac

if [ "${IKI_AD_ALANI:-}" != 1 ]; then
  exec unshare -n env IKI_AD_ALANI=1 "$0" "$@"
fi
ip link set lo up
for p in quvana-sunucu/quvana-sunucu src/quvana-desktop quvana-engine/quvana-engine; do
  [ -x "$bin/$p" ] || { echo "iki-uygulama: $bin/$p is not built" >&2; exit 1; }
done
# An earlier run's folder is emptied; any other non-empty folder is left alone.
if [ -n "$(ls -A "$dizin" 2>/dev/null)" ] && [ ! -e "$dizin/ortam" ]; then
  echo "iki-uygulama: $dizin is not an earlier run's folder; name another with IKI_DIZIN" >&2
  exit 1
fi
rm -rf "$dizin" && mkdir -p "$dizin" && chmod 700 "$dizin"
echo $$ >"$dizin/pid"

cocuklar=()
bitir() {
  local p
  for p in "${cocuklar[@]:-}"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
  for p in "${cocuklar[@]:-}"; do [ -n "$p" ] && wait "$p" 2>/dev/null || true; done
  ortam_durdur
  rm -f "$dizin/pid"
}
trap bitir EXIT
trap 'exit 130' INT TERM

# One display per app, the window's own size.
ekranlar=()
for n in $(seq 150 199); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || ekranlar+=(":$n")
  [ ${#ekranlar[@]} = 2 ] && break
done
for d in "${ekranlar[@]}"; do
  Xvfb "$d" -screen 0 1280x720x24 -nolisten tcp >"$dizin/xvfb${d#:}.log" 2>&1 &
  cocuklar+=($!)
done
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${ekranlar[1]#:}" ] && break; sleep 0.1; done

source "$top/scripts/ortam.sh"
DISPLAY=${ekranlar[0]} QUVANA_OZEL_EKRAN=0 QUVANA_SES_SUNUCUSU=1 ortam_baslat
for u in a b; do pactl load-module module-null-sink sink_name="uyg_$u" rate=48000 >/dev/null; done
# Each microphone is the monitor of a null sink a sine plays into: module-sine-source has a fixed
# two-second latency, so the engine would get its tone in two-second lumps.
for u in a b; do pactl load-module module-null-sink sink_name="mik_$u" rate=48000 >/dev/null; done
pactl load-module module-sine sink=mik_a frequency=440 >/dev/null
pactl load-module module-sine sink=mik_b frequency=660 >/dev/null
# Real-time priority for the sound server, as a desktop's has: on a busy machine a server in the
# normal class falls behind, and every app's stream runs dry in gaps.
[ "$(id -u)" = 0 ] && chrt -a -f -p 20 "${ORTAM_PIDLER[-1]}" >/dev/null 2>&1
{
  echo "PULSE_RUNTIME_PATH=$PULSE_RUNTIME_PATH"
  echo "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"
  echo "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"
} >"$dizin/ortam"
echo "EKRAN_A=${ekranlar[0]}" >>"$dizin/ortam"
echo "EKRAN_B=${ekranlar[1]}" >>"$dizin/ortam"

veri="$dizin/sunucu"
mkdir -p "$veri" && chmod 700 "$veri"
"$bin/quvana-sunucu/quvana-sunucu" --veri="$veri" --test >"$dizin/sunucu.log" 2>&1 &
cocuklar+=($!)
for _ in $(seq 1 100); do grep -qs dinleniyor "$dizin/sunucu.log" && break; sleep 0.1; done
adres=http://127.0.0.1:7850

python3 - "$adres" <<'PY' || exit 1
import json, sys, urllib.request
adres = sys.argv[1]
def post(yol, govde):
    r = urllib.request.Request(adres + yol, json.dumps(govde).encode(), {'Content-Type': 'application/json'})
    return json.load(urllib.request.urlopen(r))
uid = {}
for u, ad in (('a', 'Ayşe Yılmaz'), ('b', 'Bora Demir')):
    uid[u] = post('/hesap/kayit', {'email': f'{u}@iki.test', 'password': 'gizli-sifre-1'})['user']['uid']
    post('/test/dogrula', {'email': f'{u}@iki.test'})
    post('/test/belge', {'yol': f'users/{uid[u]}', 'veri': {'username': f'uyg{u}', 'fullName': ad, 'instrument': 'Gitar'}})
post('/test/belge', {'yol': 'communities/iki', 'veri': {
    'name': 'İki Uygulama', 'shortName': 'İU', 'ownerId': uid['a'], 'members': [uid['a'], uid['b']], 'admins': [],
    'channels': [{'id': 'prova', 'name': 'Prova', 'type': 'voice'}]}})
PY

# The apps: everything of their own, the sink and sine source of their own.
i=0
for u in A B; do
  k="$dizin/$u"
  mkdir -p "$k"/{yapi,veri,durum,run} && chmod 700 "$k/run"
  env DISPLAY="${ekranlar[$i]}" XDG_CONFIG_HOME="$k/yapi" XDG_DATA_HOME="$k/veri" XDG_STATE_HOME="$k/durum" \
    XDG_RUNTIME_DIR="$k/run" QUVANA_MOTOR_PORTU=$((7849 + 100 * i)) \
    PULSE_SINK="uyg_${u,,}" PULSE_SOURCE="mik_${u,,}.monitor" \
    "$bin/src/quvana-desktop" >"$dizin/$u.log" 2>&1 &
  cocuklar+=($!)
  echo "iki-uygulama: $u on display ${ekranlar[$i]} as ${u,,}@iki.test (logs $k/durum/Quvana/QuvanaDesktop)"
  i=$((i + 1))
done
echo "iki-uygulama: ready; quvana-sunucu data in $veri; Ctrl-C stops everything"
wait "${cocuklar[-1]}"
