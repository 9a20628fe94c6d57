#!/bin/sh
# Makes short karaoke test files with Debian's ffmpeg into a folder:
#   scripts/karaoke-ornekleri.sh DIR [NAME ...]
# Without names it makes all of them. Every name is BASE.EXT where EXT picks the
# container and codec (m4a: AAC, mp3, ogg: Vorbis, flac, wav: 16-bit PCM) and
# BASE the content:
#   ton1k     1000 Hz sine, 2 s, 48000 Hz stereo
#   ton44     1000 Hz sine, 2 s, 44100 Hz mono
#   adim      1 s of silence, then a 1000 Hz sine for 1 s, 48000 Hz stereo
#   sol_sag   440 Hz on the left, 880 Hz on the right, 1 s, 48000 Hz
#   uzun      1000 Hz sine, 6 s, 48000 Hz mono
# and two files the engine must refuse: alac.m4a (Apple Lossless, no decoder
# allowed for it) and goruntu.mp4 (a video track only).
set -eu
dir=$1
shift
mkdir -p "$dir"
[ $# -gt 0 ] || set -- ton1k.m4a ton1k.mp3 ton1k.ogg ton1k.flac ton1k.wav \
  ton44.m4a ton44.mp3 ton44.ogg ton44.flac ton44.wav \
  adim.m4a adim.mp3 adim.ogg adim.flac adim.wav sol_sag.wav

for ad in "$@"; do
  case $ad in
    alac.m4a)
      ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "sine=f=1000:r=48000:d=0.5" -c:a alac "$dir/$ad"
      continue ;;
    goruntu.mp4)
      ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "color=c=black:s=32x32:r=5:d=0.4" -c:v mpeg4 "$dir/$ad"
      continue ;;
  esac
  base=${ad%.*}
  ext=${ad##*.}
  case $base in
    ton1k) src="aevalsrc=0.5*sin(2*PI*1000*t)|0.5*sin(2*PI*1000*t):s=48000:d=2" ;;
    ton44) src="aevalsrc=0.5*sin(2*PI*1000*t):s=44100:d=2" ;;
    adim) src="aevalsrc=if(gte(t\,1)\,0.5*sin(2*PI*1000*t)\,0)|if(gte(t\,1)\,0.5*sin(2*PI*1000*t)\,0):s=48000:d=2" ;;
    uzun) src="aevalsrc=0.5*sin(2*PI*1000*t):s=48000:d=6" ;;
    sol_sag) src="aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*880*t):s=48000:d=1" ;;
    *) echo "unknown sample: $ad" >&2; exit 2 ;;
  esac
  case $ext in
    m4a) codec="-c:a aac -b:a 128k" ;;
    mp3) codec="-c:a libmp3lame -b:a 192k" ;;
    ogg) codec="-c:a libvorbis -q:a 5" ;;
    flac) codec="-c:a flac" ;;
    wav) codec="-c:a pcm_s16le" ;;
    *) echo "unknown format: $ad" >&2; exit 2 ;;
  esac
  # shellcheck disable=SC2086
  ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "$src" $codec -map_metadata -1 "$dir/$ad"
done
