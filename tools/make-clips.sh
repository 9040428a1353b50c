#!/usr/bin/env bash
# Makes the sample video clips of the textbook (content/Video/*.avi) with ffmpeg.
#
# Every clip is a few seconds of a lavfi test picture with its number drawn
# on top and a sine tone of its own pitch.  The clips deliberately use the
# different AVI codecs the course videos were made with (Xvid, DivX 5,
# DivX 3 / MS-MPEG4 v3, Motion JPEG, Cinepak, MS Video 1, uncompressed RGB;
# PCM, MS ADPCM, IMA ADPCM and MP3 sound), so each decoder gets exercised.
#
# The encoders run single-threaded in bit-exact mode, so running the script
# again produces the same files.
#
#   tools/make-clips.sh [output-dir]        (default: content/Video)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/content/Video}
mkdir -p "$out"

font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
[ -f "$font" ] || font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

# number N -> drawtext filter for a big centred "N" (empty when no font)
number() {
  if [ -f "$font" ]; then
    printf ',drawtext=fontfile=%s:text=%s:fontsize=h/2:fontcolor=white:borderw=5:bordercolor=black:x=(w-text_w)/2:y=(h-text_h)/2' "$font" "$1"
  fi
}

# clip FILE SECONDS HZ RATE VIDEO-GRAPH -- ENCODER-OPTIONS...
#   VIDEO-GRAPH is a lavfi graph producing the picture; the tone comes from
#   a sine source of HZ hertz sampled at RATE.
clip() {
  local file=$1 secs=$2 hz=$3 rate=$4 graph=$5
  shift 6
  echo "== $file"
  ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "$graph" \
    -f lavfi -i "sine=frequency=$hz:sample_rate=$rate:beep_factor=0" \
    -map 0:v -map 1:a -t "$secs" -threads 1 \
    -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
    "$@" "$out/$file"
}

# 1: moving test pattern; MPEG-4 part 2 tagged as Xvid, PCM sound
clip "1.avi" 4 330 22050 \
  "testsrc2=size=320x240:rate=25$(number 1)" -- \
  -c:v mpeg4 -vtag XVID -q:v 4 -g 25 -bf 0 -pix_fmt yuv420p \
  -c:a pcm_s16le -ac 1

# 2: colour bars with a sliding box; MS-MPEG4 v3 (DivX 3), MP3 sound
clip "2 .avi" 4 392 22050 \
  "smptebars=size=320x240:rate=25[b];color=c=white:size=60x60:rate=25[s];[b][s]overlay=x='20+(W-100)*t/4':y='H/2+60*sin(2*PI*t)-30'$(number 2)" -- \
  -c:v msmpeg4 -vtag DIV3 -q:v 4 -g 25 -pix_fmt yuv420p \
  -c:a libmp3lame -b:a 48k -ac 1

# 3: zooming Mandelbrot set; Motion JPEG, MS ADPCM sound
clip "3.avi" 4 466 22050 \
  "mandelbrot=size=320x240:rate=15:start_scale=2:end_scale=0.2$(number 3)" -- \
  -c:v mjpeg -q:v 6 -pix_fmt yuvj420p \
  -c:a adpcm_ms -ac 1

# 4: Conway's life in green on black; Cinepak, PCM sound
clip "4.avi" 3 523 22050 \
  "life=size=320x240:rate=15:seed=4:ratio=0.2:mold=10:life_color=#30d050:death_color=#0a2a10:mold_color=#103018$(number 4)" -- \
  -c:v cinepak -pix_fmt rgb24 \
  -c:a pcm_s16le -ac 1

# 5: 640x480 @ 25 fps for the playback benchmark; Xvid-tagged MPEG-4, MP3
clip "5.avi" 5 587 44100 \
  "testsrc=size=640x480:rate=25[b];color=c=#ff8000:size=80x80:rate=25,format=yuva420p,geq=lum='p(X,Y)':cb='p(X,Y)':cr='p(X,Y)':a='if(lt(hypot(X-40,Y-40),40),255,0)'[s];[b][s]overlay=x='(W-80)*(0.5+0.5*sin(2*PI*t/5))':y='(H-80)*(0.5+0.5*cos(2*PI*t/2.5))'$(number 5)" -- \
  -c:v mpeg4 -vtag XVID -q:v 5 -g 25 -bf 0 -pix_fmt yuv420p \
  -c:a libmp3lame -b:a 96k -ac 2

# 6: scrolling RGB test pattern; MS Video 1, IMA ADPCM sound
clip "6.avi" 4 659 22050 \
  "rgbtestsrc=size=320x240:rate=15,scroll=horizontal=0.01$(number 6)" -- \
  -c:v msvideo1 -pix_fmt rgb555le \
  -c:a adpcm_ima_wav -ac 1

# 7: a red square crossing a blue field; uncompressed BGR, PCM sound.
#    Small frame and low rate keep it under 1.5 MB.
clip "7.avi" 3 740 11025 \
  "color=c=#1f3f9f:size=160x120:rate=8[b];color=c=#e02020:size=36x36:rate=8[s];[b][s]overlay=x='(W-36)*t/3':y='(H-36)/2+30*sin(2*PI*t/1.5)'$(number 7),setsar=0" -- \
  -c:v rawvideo -pix_fmt bgr24 \
  -c:a pcm_s16le -ac 1

# 8: elementary cellular automaton; MPEG-4 tagged as DivX 5, MP3 sound
clip "8.avi" 4 784 22050 \
  "cellauto=size=320x240:rate=20:rule=30:seed=8:scroll=1:stitch=1,negate,colorchannelmixer=rr=0.2:gg=0.6:bb=1$(number 8)" -- \
  -c:v mpeg4 -vtag DX50 -q:v 4 -g 20 -bf 0 -pix_fmt yuv420p \
  -c:a libmp3lame -b:a 48k -ac 1

# 9: rotating colour gradients; MS-MPEG4 v3 (DivX 3), IMA ADPCM sound
clip "9.avi" 4 880 22050 \
  "gradients=size=320x240:rate=20:c0=#ff4040:c1=#40ff40:c2=#4040ff:c3=#ffff40:nb_colors=4:speed=0.05:seed=9$(number 9)" -- \
  -c:v msmpeg4 -vtag DIV3 -q:v 4 -g 20 -pix_fmt yuv420p \
  -c:a adpcm_ima_wav -ac 1

# 10: jumping Sierpinski carpet in amber; DivX 5-tagged MPEG-4, MS ADPCM sound
clip "10.avi" 4 988 22050 \
  "sierpinski=size=320x240:rate=20:seed=10:jump=2:type=carpet,colorchannelmixer=rr=1:gg=0.7:bb=0.2$(number 10)" -- \
  -c:v mpeg4 -vtag DX50 -q:v 5 -g 20 -bf 0 -pix_fmt yuv420p \
  -c:a adpcm_ms -ac 1

ls -l "$out"/*.avi
