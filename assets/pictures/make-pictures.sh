#!/bin/sh
# Makes the headset activation picture: a gold headset front (body with two
# lenses and a strap) on transparency, 420 x 260, from FFmpeg's own
# sources. Run from this folder: sh make-pictures.sh
set -e
body='lte(pow(max(abs(X-210)-150,0)/60,2)+pow(max(abs(Y-140)-50,0)/60,2),1)'
lens='lte(pow((X-130)/62,2)+pow((Y-140)/52,2),1)+lte(pow((X-290)/62,2)+pow((Y-140)/52,2),1)'
strap='between(Y,40,62)*lt(abs(X-210),205)'
nose='lte(pow((X-210)/40,2)+pow((Y-250)/58,2),1)'
ffmpeg -y -v error -f lavfi -i "color=c=black@0:s=420x260,format=rgba" -frames:v 1 -vf \
  "geq=r='if(gt($lens,0),11,212)':g='if(gt($lens,0),11,175)':b='if(gt($lens,0),30,55)':a='255*gt(($body+$strap)*(1-$nose),0)'" \
  HeadsetActivation.png
