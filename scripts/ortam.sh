# Sourced by the run and test scripts: a private X display, D-Bus session and
# (for the run command) a PulseAudio null sink, so the programs run without hardware.
# Everything lives under $ORTAM_DIZIN and is stopped by ortam_durdur.

# The engine's network settings from scripts/yerel-ag.env; a value the user has
# set stays (tests unset theirs first).
yerel_ag_adresleri() {
  local satir ad
  while IFS= read -r satir; do
    case "$satir" in '#'* | '') continue ;; esac
    ad=${satir%%=*}
    if [ -n "${!ad+x}" ]; then export "${ad?}"; else export "$satir"; fi
  done <"$(dirname "${BASH_SOURCE[0]}")/yerel-ag.env"
}

ortam_baslat() {
  yerel_ag_adresleri
  ORTAM_DIZIN=$(mktemp -d /tmp/quvana-ortam.XXXXXX)
  chmod 700 "$ORTAM_DIZIN"
  ORTAM_PIDLER=()

  if [ -z "${DISPLAY:-}" ] || [ "${QUVANA_OZEL_EKRAN:-0}" = 1 ]; then
    local n
    for n in $(seq 90 140); do
      [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >"$ORTAM_DIZIN/xvfb.log" 2>&1 &
    ORTAM_PIDLER+=($!)
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  fi

  # Set before the session bus starts: the services it starts (the accessibility
  # bus among them) keep their sockets here, not in a folder other runs share.
  export XDG_RUNTIME_DIR="$ORTAM_DIZIN/run"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

  if command -v dbus-daemon >/dev/null; then
    local adres
    adres=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile 2>/dev/null | head -2 | tr '\n' ' ')
    set -- $adres
    if [ -n "${1:-}" ]; then
      export DBUS_SESSION_BUS_ADDRESS="$1"
      ORTAM_PIDLER+=("$2")
    fi
  fi

  # The audio suites start their own sound server; a second one on the same
  # session bus keeps theirs from starting, so only the run command asks for one.
  if [ "${QUVANA_SES_SUNUCUSU:-0}" = 1 ] && command -v pulseaudio >/dev/null; then
    export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
    pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
      --load="module-null-sink sink_name=quvana_bos rate=48000" \
      --load="module-native-protocol-unix" \
      --log-target=file:"$ORTAM_DIZIN/pulse.log" >/dev/null 2>&1 &
    ORTAM_PIDLER+=($!)
    for _ in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl set-default-sink quvana_bos >/dev/null 2>&1 || true
    pactl set-default-source quvana_bos.monitor >/dev/null 2>&1 || true
  fi
}

# Stops what ortam_baslat started, then waits for its own children among them
# (the D-Bus daemon forked away and is only signalled).
ortam_durdur() {
  local p
  for p in "${ORTAM_PIDLER[@]:-}"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null || true
  done
  for p in "${ORTAM_PIDLER[@]:-}"; do
    [ -n "$p" ] && wait "$p" 2>/dev/null || true
  done
  [ -n "${ORTAM_DIZIN:-}" ] && rm -rf "$ORTAM_DIZIN"
  return 0
}
