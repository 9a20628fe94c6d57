#!/usr/bin/env bash
# Starts the embedded default backend, then the most complete main program.
# Without a display it runs on a virtual one. Ctrl-C stops everything it started.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# The build tree to run; the suites point it at theirs.
bin="${QUVANA_RUN_AGACI:-$top/build/run}"
source "$top/scripts/ortam.sh"

# Stops what this script started, then waits for exactly those: a bare `wait`
# would also wait for the display and sound server, which never end by themselves.
cocuklar=()
bitir() {
  local p
  for p in "${cocuklar[@]:-}"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
  for p in "${cocuklar[@]:-}"; do [ -n "$p" ] && wait "$p" 2>/dev/null || true; done
  ortam_durdur
}
trap bitir EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found; starting a virtual display (Xvfb)"
fi
QUVANA_SES_SUNUCUSU=1 ortam_baslat
echo "run: logs: ${XDG_STATE_HOME:-$HOME/.local/state}/Quvana/QuvanaDesktop"

if [ -x "$bin/quvana-sunucu/quvana-sunucu" ]; then
  veri="${XDG_DATA_HOME:-$HOME/.local/share}/quvana-sunucu"
  mkdir -p "$veri" && chmod 700 "$veri"
  sunucu_ek=()
  if [ -n "${QUVANA_EKRAN:-}" ]; then
    # The screen's test user is marked verified through the test routes.
    sunucu_ek+=(--test)
    echo "run: opening the screen \"$QUVANA_EKRAN\" for a signed-in test user; quvana-sunucu runs with --test"
  fi
  if command -v turnserver >/dev/null; then
    # coturn on the loopback; /turn hands out time-limited credentials for it.
    turn_port="${QUVANA_TURN_PORT:-3480}"
    [ -s "$veri/turn.sirri" ] || (umask 077 && od -An -tx1 -N32 /dev/urandom | tr -d ' \n' > "$veri/turn.sirri")
    mkdir -p "$veri/turn"
    "$top/scripts/turn-baslat.sh" "$veri/turn" "$turn_port" "$veri/turn.sirri" >"$veri/turn/cikti.log" 2>&1 &
    cocuklar+=($!)
    sunucu_ek+=(--turn="127.0.0.1:$turn_port" --turn-sirri="$veri/turn.sirri")
    echo "run: coturn started on 127.0.0.1:$turn_port (log $veri/turn/turn.log)"
  else
    echo "run: coturn is not installed; /turn answers the STUN responder only"
  fi
  "$bin/quvana-sunucu/quvana-sunucu" --veri="$veri" "${sunucu_ek[@]}" &
  cocuklar+=($!)
  echo "run: quvana-sunucu started (data in $veri)"
  echo "run: e-mail verification and password-reset links are written to $veri/posta/ (open the link in a browser)"
fi

# The desktop program; the suites may name another build of it.
masaustu="${QUVANA_RUN_MASAUSTU:-$bin/src/quvana-desktop}"
if [ -x "$masaustu" ]; then
  echo "run: starting quvana-desktop"
  "$masaustu" "$@" &
  cocuklar+=($!)
  wait "${cocuklar[-1]}"
elif [ -x "$bin/quvana-engine/quvana-engine" ]; then
  echo "run: the desktop app is not built yet; starting quvana-engine on its default port"
  "$bin/quvana-engine/quvana-engine" "$@" &
  cocuklar+=($!)
  wait "${cocuklar[-1]}"
else
  echo "run: built plugscan and the page (sayfa/dist); the desktop app and the engine are not built yet,"
  echo "run: so there is nothing long-running to start. plugscan says:"
  "$bin/plugscan/plugscan" || true
fi
