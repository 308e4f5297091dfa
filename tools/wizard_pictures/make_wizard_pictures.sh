#!/usr/bin/env bash
# Draws the part-design wizard's pictures into resources/wizard/ with
# ImageMagick: plain drawings under the file names the pages load. The
# commissioning pictures are SVG drawings of commissioning_pictures.py. Run
# once from anywhere; it rewrites every picture it draws.
set -euo pipefail
out="$(cd "$(dirname "$0")/../.." && pwd)/resources/wizard"
mkdir -p "$out"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[[ -f $font ]] || font=DejaVu-Sans

blue='#2f6fc0'; red='#c8372d'; green='#2e9a4a'; grey='#5b6770'; paper='#fbfaf6'

# picture <file> <width> <height> <caption> [draw commands...]
picture() {
  local file=$1 w=$2 h=$3 caption=$4
  shift 4
  local args=(-size "${w}x${h}" "xc:$paper" -stroke '#c9c3b3' -fill none -draw "rectangle 0,0 $((w-1)),$((h-1))")
  args+=(-stroke "$blue" -strokewidth 3 -fill none)
  for d in "$@"; do args+=(-draw "$d"); done
  if [[ -n $caption ]]; then
    args+=(-stroke none -fill "$grey" -font "$font" -pointsize 11 -gravity south -annotate +0+4 "$caption" -gravity northwest)
  fi
  convert "${args[@]}" "$out/$file"
}

# Option-row pictures (100 x 50).
picture FreieFormen2.gif 100 50 "" "circle 28,25 28,10" "rectangle 55,12 88,38"
picture Kurven2.gif 100 50 "" "bezier 8,40 30,0 60,50 92,10"
picture RundeFormen2.gif 100 50 "" "circle 30,25 30,8" "ellipse 70,25 20,12 0,360"
picture EckigeForm2.gif 100 50 "" "rectangle 10,10 45,40" "polygon 60,40 75,10 92,40"
picture Punkt2.gif 100 50 "" "line 40,25 60,25" "line 50,15 50,35"
picture Kreis2.gif 100 50 "" "circle 50,25 50,6"
picture Ellipse.gif 100 50 "" "ellipse 50,25 35,16 0,360"
picture Langloch.gif 100 50 "" "roundrectangle 12,14 88,36 11,11"
picture Bogen2.gif 100 50 "" "arc 15,5 85,75 200,340"
picture EllipseBleistift.gif 100 50 "" "ellipse 40,25 28,14 0,360" "line 70,40 92,10"
picture Vorschub2.gif 100 50 "" "line 10,40 80,40" "polygon 80,34 92,40 80,46" "line 20,10 20,40"

# Large pictures (250 x 250).
picture KreisMP.gif 250 250 "" "circle 125,120 125,40" "line 115,120 135,120" "line 125,110 125,130" \
  "line 20,235 125,120"
picture KreisRadius.gif 250 250 "" "circle 125,120 125,40" "line 125,120 181,63" "line 20,235 125,120"
echo "pictures in $out: $(ls "$out" | wc -l)"
