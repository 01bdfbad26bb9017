#!/bin/sh
# Makes the demonstration mode's tracks (Music_Config.json names them).
# Needs sox with Ogg Vorbis (Debian: apt-get install sox libsox-fmt-all);
# only to remake the files, the application does not use it.
set -eu
cd "$(dirname "$0")"

# A calm pad: a minor chord, slow swell, a touch of echo.
sox -n -r 44100 -c 2 -C 3 night-lounge.ogg synth 12 sine 220 sine 261.63 sine 329.63 \
    remix 1,2 2,3 tremolo 0.5 40 fade q 1.5 -0 2 gain -6 echo 0.8 0.7 180 0.3 norm -3
# A bright arpeggio: four plucked notes in turn, repeated.
sox -n -r 44100 -c 2 -C 3 lucky-spin.ogg synth 0.25 pluck C4 synth 0.25 pluck E4 \
    synth 0.25 pluck G4 synth 0.25 pluck C5 repeat 11 reverb 30 fade 0 12 1 norm -3
# A low pulse with a rising sweep.
sox -n -r 44100 -c 2 -C 3 jackpot-rise.ogg synth 12 square 55 sine 110-880 remix 1,2 1,2 gain -8 \
    lowpass 1800 tremolo 4 60 fade 0.5 -0 1.5 norm -4
