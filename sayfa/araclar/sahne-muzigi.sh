#!/bin/sh
# Writes the stage-mode splash music (a quiet D minor pad, a seamless 16 s loop: every partial
# and the swell complete whole cycles in 16 s) into public/sfx as Opus and AAC.
# Run: sh araclar/sahne-muzigi.sh
set -e
cd "$(dirname "$0")/.."
IFADE='0.16*(0.6+0.4*sin(2*PI*t/8))*(sin(2*PI*146.8125*t)+0.8*sin(2*PI*174.625*t+1)+0.7*sin(2*PI*220*t+2)+0.5*sin(2*PI*293.6875*t+0.5)+0.25*sin(2*PI*440*t)*(0.5+0.5*sin(2*PI*t/16)))'
ffmpeg -v error -y -f lavfi -i "aevalsrc=${IFADE}:s=48000:d=16" -af "lowpass=f=1800" -ac 1 -c:a libopus -b:a 40k public/sfx/sahne-acilis.opus
ffmpeg -v error -y -f lavfi -i "aevalsrc=${IFADE}:s=48000:d=16" -af "lowpass=f=1800" -ac 1 -c:a aac -b:a 64k public/sfx/sahne-acilis.m4a
