#!/bin/sh
# The media test's page folder: its page, the interface sounds, and a short tone
# in each format the app plays (made here, so no media file is kept in the tree).
# medya_uret.sh OUT PAGE_DIR SFX_DIR
set -eu
cikis=$1 sayfa=$2 sfx=$3
rm -rf "$cikis"
mkdir -p "$cikis/medya" "$cikis/sfx"
cp "$sayfa"/* "$cikis/"
cp "$sfx"/* "$cikis/sfx/"
# sfx.json: the interface sounds' names, for the page to play each.
(cd "$sfx" && ls | sed 's/.*/"&"/' | paste -sd, | sed 's/^/[/; s/$/]/') >"$cikis/medya/sfx.json"
sox -n -r 16000 -c 1 -b 16 "$cikis/medya/ton.wav" synth 0.8 sine 440 vol 0.3
ton() { ffmpeg -nostdin -loglevel error -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=0.8" -ac 1 "$@"; }
ton -c:a libmp3lame -b:a 32k "$cikis/medya/ton.mp3"
ton -c:a libopus -b:a 24k "$cikis/medya/ton.opus"
ton -c:a aac -b:a 32k -movflags +faststart "$cikis/medya/ton.m4a"
# A small video with sound, as the venue screens play.
ffmpeg -nostdin -loglevel error -f lavfi -i "testsrc=size=64x48:rate=10:duration=0.8" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=0.8" -c:v libvpx -b:v 50k -c:a libopus -b:a 24k \
  -shortest "$cikis/medya/ton.webm"
