#!/bin/sh
# Makes the step tutorial's clips (one per step, 360 x 480, 2 s, silent):
# a slow navy-and-gold gradient with the step's title, from FFmpeg's own
# sources. Run from this folder: sh make-clips.sh
set -e
font=/usr/share/fonts/opentype/inter/Inter-SemiBold.otf
clip() {
    ffmpeg -y -v error -f lavfi \
        -i "gradients=s=360x480:d=2:r=25:c0=0x0B0B1E:c1=0x20204A:c2=$2:nb_colors=3:speed=0.02:seed=$1" \
        -vf "drawtext=fontfile=$font:text='$3':fontcolor=white:fontsize=34:x=(w-tw)/2:y=h*0.72,drawtext=fontfile=$font:text='$1':fontcolor=0xD4AF37:fontsize=120:x=(w-tw)/2:y=h*0.3" \
        -c:v mpeg4 -q:v 4 -pix_fmt yuv420p -an "Step$1.mp4"
}
clip 1 0x3E3412 "Sign in once"
clip 2 0x2E2E5C "Your home"
clip 3 0x3A2E10 "Bonuses"
clip 4 0x3A2E6B "Partner casinos"
clip 5 0x1F5A4A "Help in the chat"
clip 6 0x42300A "Your headset"
