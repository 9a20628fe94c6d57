#!/usr/bin/env bash
# Runs coturn for quvana-sunucu's /turn on the loopback only: it listens on
# 127.0.0.1, relays from 127.0.0.1 and lets clients reach loopback peers alone,
# so nothing it does leaves the machine. Credentials are coturn's REST scheme
# with the secret in SIR_DOSYASI, the file quvana-sunucu reads (--turn-sirri).
#   turn-baslat.sh DIZIN PORT SIR_DOSYASI      (execs turnserver; its log is DIZIN/turn.log)
set -euo pipefail
dizin=$1 port=$2 sir_dosyasi=$3
command -v turnserver >/dev/null || { echo "turn-baslat: turnserver (coturn) yok" >&2; exit 3; }
umask 077
mkdir -p "$dizin"
if [ ! -s "$sir_dosyasi" ]; then
  od -An -tx1 -N32 /dev/urandom | tr -d ' \n' > "$sir_dosyasi"
fi
ayar="$dizin/turnserver.conf"
{
  echo "listening-ip=127.0.0.1"
  echo "relay-ip=127.0.0.1"
  echo "listening-port=$port"
  echo "min-port=${QUVANA_TURN_EN_AZ_PORT:-49152}"
  echo "max-port=${QUVANA_TURN_EN_COK_PORT:-65535}"
  echo "use-auth-secret"
  echo "static-auth-secret=$(cat "$sir_dosyasi")"
  echo "realm=quvana"
  echo "userdb=$dizin/turndb"
  echo "no-tls"
  echo "no-dtls"
  echo "no-tcp-relay"
  echo "no-cli"
  echo "no-rfc5780"
  echo "no-software-attribute"
  echo "no-multicast-peers"
  echo "allow-loopback-peers"
  echo "denied-peer-ip=0.0.0.0-255.255.255.255"
  echo "denied-peer-ip=::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"
  echo "allowed-peer-ip=127.0.0.0-127.255.255.255"
  echo "log-file=$dizin/turn.log"
  echo "simple-log"
  echo "no-stdout-log"
  echo "pidfile=$dizin/turnserver.pid"
} > "$ayar"
exec turnserver -c "$ayar"
