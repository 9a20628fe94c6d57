#!/bin/sh
# Makes the site's sounds, icons and pictures from the committed sources with Debian's
# tools (sox, ffmpeg, librsvg2-bin, imagemagick, webp). The outputs are committed in public/;
# run again after changing a source: sh araclar/medya-uret.sh (from sayfa/).
set -eu
cd "$(dirname "$0")/.."
P=public
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
ff() { ffmpeg -v error -y "$@"; }
# No encoder name or date in the files, so a run changes them only when the sound changes.
SADE="-map_metadata -1 -fflags +bitexact -flags:a +bitexact"

# Sounds. The join/leave chimes and button sounds come from araclar/sfx-uret.mjs.
node araclar/sfx-uret.mjs
ff -i $P/sfx/ring.wav -ar 48000 -ac 2 -c:a libmp3lame -b:a 192k $SADE $P/sfx/ring.mp3
sox -n -r 48000 -c 2 "$T/m1.wav" synth 0.10 sine 1318.51 fade q 0.004 0.10 0.06 vol 0.5
sox -n -r 48000 -c 2 "$T/m2.wav" synth 0.36 sine 1760 fade q 0.004 0.36 0.32 vol 0.5
sox "$T/m1.wav" "$T/m2.wav" "$T/mesaj.wav"
ff -i "$T/mesaj.wav" -ar 48000 -ac 2 -c:a libmp3lame -b:a 128k $SADE $P/sfx/message.mp3
for a in voicechanneljoin voicechannelleave; do
  ff -i $P/sfx/$a.wav -ar 48000 -ac 2 -c:a libmp3lame -b:a 128k $SADE $P/sfx/$a.mp3
done
# The stage-mode splash music: a quiet D minor pad that loops seamlessly (every partial and the
# swell complete whole cycles in 16 s), under the splash for as long as it stays.
PAD='0.16*(0.6+0.4*sin(2*PI*t/8))*(sin(2*PI*146.8125*t)+0.8*sin(2*PI*174.625*t+1)+0.7*sin(2*PI*220*t+2)+0.5*sin(2*PI*293.6875*t+0.5)+0.25*sin(2*PI*440*t)*(0.5+0.5*sin(2*PI*t/16)))'
ff -f lavfi -i "aevalsrc=${PAD}:s=48000:d=16" -af lowpass=f=1800 -ac 2 -c:a libopus -b:a 64k $SADE $P/sfx/sahne-acilis.opus
ff -f lavfi -i "aevalsrc=${PAD}:s=48000:d=16" -af lowpass=f=1800 -ac 2 -c:a aac -b:a 96k $SADE $P/sfx/sahne-acilis.m4a

# Icons from the one drawing.
for n in 48 96 192; do rsvg-convert -w $n -h $n $P/vlm-icon-source.svg -o $P/favicon-$n.png; done
rsvg-convert -w 180 -h 180 $P/vlm-icon-source.svg -o $P/apple-touch-icon.png
rsvg-convert -w 512 -h 512 $P/vlm-icon-source.svg -o $P/logo-512.png
convert $P/favicon-48.png -strip $P/favicon.ico
# The former logo, a JPEG under a .png name: pages that still load it get a picture.
rsvg-convert -w 1024 -h 1024 $P/vlm-icon-source.svg -o "$T/eski.png"
convert "$T/eski.png" -background '#0b0a09' -flatten -strip -quality 88 "jpg:$P/quvana_logo.png"

# The pixel room's tile sheet.
node araclar/karo-atlasi.mjs

# The companion app's screenshots.
mkdir -p $P/connect
node araclar/connect-resimleri.mjs | while read -r ad w h svg; do
  rsvg-convert -w "$w" -h "$h" "$svg" -o "$T/r.png"
  cwebp -quiet -q 82 -metadata none "$T/r.png" -o "$P/connect/$ad"
  rm -f "$svg"
done

# The landing page's pictures and its fifty-second trailer (araclar/tanitim-resimleri.mjs):
# an opening card, the four views with their captions slowly coming closer, a closing card,
# joined by cross-fades, over the splash's pad with a soft pulse at 104 beats a minute.
mkdir -p $P/tanitim
node araclar/tanitim-resimleri.mjs | while read -r ad w h svg; do
  rsvg-convert -w "$w" -h "$h" "$svg" -o "$T/$ad.png"
  case $ad in
    fragman-kapak) cwebp -quiet -q 80 -metadata none -resize 960 540 "$T/$ad.png" -o "$P/tanitim/$ad.webp" ;;
    oda-*) cwebp -quiet -q 80 -metadata none "$T/$ad.png" -o "$P/tanitim/$ad.webp" ;;
  esac
  rm -f "$svg"
done
# Each part's length and the cross-fade: 6 + 4 x 10.25 + 6 - 5 x 0.6 = 50 s.
parca() { # picture, seconds, output
  ff -loop 1 -framerate 25 -t "$2" -i "$T/$1.png" \
    -vf "scale=-2:1080,pad=1920:1080:(ow-iw)/2:0:color=0x0b0a09,zoompan=z='1+0.06*on/($2*25)':x='iw/2-iw/zoom/2':y='ih/2-ih/zoom/2':d=1:s=960x540:fps=25,format=yuv420p" \
    -c:v libx264 -crf 18 -preset veryfast "$3"
}
parca fragman-giris 6 "$T/p0.mp4"
i=1
for ad in oda-1 oda-2 oda-3 oda-4; do parca "fragman-$ad" 10.25 "$T/p$i.mp4"; i=$((i + 1)); done
parca fragman-son 6 "$T/p5.mp4"
GECIS="[0][1]xfade=duration=0.6:offset=5.4[a];[a][2]xfade=duration=0.6:offset=15.05[b];[b][3]xfade=duration=0.6:offset=24.7[c];[c][4]xfade=duration=0.6:offset=34.35[d];[d][5]xfade=duration=0.6:offset=44,format=yuv420p[v]"
NABIZ="0.1*exp(-6*mod(t\\,60/104))*sin(2*PI*98*t)"
ff -i "$T/p0.mp4" -i "$T/p1.mp4" -i "$T/p2.mp4" -i "$T/p3.mp4" -i "$T/p4.mp4" -i "$T/p5.mp4" \
  -f lavfi -i "aevalsrc=${PAD}+${NABIZ}:s=48000:d=50" \
  -filter_complex "$GECIS;[6]lowpass=f=1800,afade=t=in:d=2,afade=t=out:st=47:d=3[s]" -map "[v]" -map "[s]" \
  -c:v libx264 -crf 30 -preset slow -profile:v high -pix_fmt yuv420p -c:a aac -b:a 96k -ac 2 -movflags +faststart \
  $SADE -flags:v +bitexact $P/tanitim/fragman.mp4
