#!/usr/bin/env bash
# Draws the wizard's picture set into resources/wizard/ with ImageMagick:
# plain drawings under the file names the pages load. Run once from anywhere;
# it rewrites every picture.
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
picture _Wizard_Ausstieg.gif 100 50 "" "rectangle 30,8 62,42" "line 62,25 90,25" "polygon 84,19 94,25 84,31"
picture _Diskette.gif 100 50 "" "rectangle 35,8 67,42" "rectangle 42,8 60,20"
picture _Diskette_gestrichen.gif 100 50 "" "rectangle 35,8 67,42" "rectangle 42,8 60,20" "line 28,44 74,6"
picture _Telefon.gif 100 50 "" "roundrectangle 30,14 70,40 6,6" "arc 28,4 72,30 180,360"
picture 0101_PC.gif 100 50 "" "rectangle 25,6 75,34" "line 40,44 60,44" "line 50,34 50,44"
picture 0101_Zarn_und_PC.gif 100 50 "" "rectangle 5,10 40,34" "rectangle 55,6 95,44" "line 40,22 55,22"
picture 0102_Zarn.gif 100 50 "" "rectangle 10,30 90,44" "line 20,30 20,8" "line 20,8 80,8" "line 80,8 80,30"
picture 0102_DrehMaschine.gif 100 50 "" "rectangle 8,18 30,40" "line 30,29 90,29" "circle 60,29 60,20"
picture 0118_MetaboSpindel.gif 100 50 "" "rectangle 38,4 62,34" "line 50,34 50,46"
picture 0118_SchnellFrequenzSpindel.gif 100 50 "" "rectangle 42,4 58,36" "line 50,36 50,46"
picture 0118_DrehStromSpindel.gif 100 50 "" "rectangle 34,4 66,30" "line 50,30 50,46"
picture 0118_FrageZeichenSpindel.gif 100 50 "?" "rectangle 38,4 62,30"
picture 0120_Spindel_drehte.gif 100 50 "" "arc 30,5 70,45 0,300" "polygon 68,14 72,24 62,20"
picture 0120_Spindel_drehte_nicht.gif 100 50 "" "arc 30,5 70,45 0,300" "line 28,44 72,6"
picture _HomeLaufNeutral.gif 100 50 "" "line 20,40 80,40" "line 20,40 20,10" "circle 20,40 20,36"
picture _HomeLaufPortal.gif 100 50 "" "line 10,12 90,12" "line 15,12 15,44" "line 85,12 85,44"

# Large pictures (250 x 250).
picture KreisMP.gif 250 250 "" "circle 125,120 125,40" "line 115,120 135,120" "line 125,110 125,130" \
  "line 20,235 125,120"
picture KreisRadius.gif 250 250 "" "circle 125,120 125,40" "line 125,120 181,63" "line 20,235 125,120"
for n in 1 2 3 4 5 6 7 8 9 10; do
  picture "0104_Modell$n.gif" 250 180 "Modell $n" "rectangle 30,120 220,150" \
    "rectangle $((40 + n * 3)),40 $((210 - n * 3)),120" "line 125,40 125,90"
done
large=(0103_DrehMaschine.gif 0105_AnschlussMassiv.gif 0105_AnschlussPortal.gif 0105_AnschlussStandard.gif
  0105_AnschlussStandardA5.gif 0105_Seriell_horizontal.gif 0105_Seriell_vertikal_links.gif
  0105_Seriell_vertikal_rechts.gif 0105_Stecker_horizontal.gif 0105_Stecker_vertikal_links.gif
  0105_Stecker_vertikal_rechts.gif 0106_SN_gefunden.gif 0106_SN_keine.gif 0106_Standard.gif
  0107_Netzschalter.gif 0107_gruene_LED_an.gif 0107_gruene_LED_aus.gif 0108_NotHaltSchalter.gif
  0109_PC_und_Com.gif 0110_Fragezeichen.gif 0110_NotHaltSchalter.gif 0111_PC_und_Com_und_USBAdapter.gif
  0115_NotAusSchalter.gif 0116_AbsaugSet.jpg 0117_SchutzSchild.jpg 0123_SpindelDrehzahlSteuerungen.gif
  0124_HomeLaufWeiter.gif 0125_StatusPanelA5.gif 0125_StatusPanelMassiv.gif 0125_StatusPanelPortal.gif
  0125_StatusPanelStandard.gif 0128_SpindelEinWarnung.gif 0129_MetaboSchalter.jpg)
for f in "${large[@]}"; do
  stem=${f%.*}
  case $stem in
    *NotHalt*|*NotAus*|*Warnung*) draw=("circle 125,110 125,50" "circle 125,110 125,80") ;;
    *LED_an*) draw=("circle 125,110 125,80" "circle 125,110 125,95") ;;
    *LED*|*Netzschalter*|*Schalter*) draw=("roundrectangle 80,70 170,150 10,10" "line 125,85 125,135") ;;
    *PC*|*Seriell*|*Stecker*|*Anschluss*) draw=("rectangle 20,60 110,140" "rectangle 150,70 230,150" "line 110,100 150,110") ;;
    *Spindel*|*Absaug*|*Schild*) draw=("rectangle 100,30 150,150" "line 125,150 125,200") ;;
    *) draw=("rectangle 40,40 210,180" "line 40,180 210,40") ;;
  esac
  picture "$f" 250 250 "${stem#*_}" "${draw[@]}"
done
echo "pictures in $out: $(ls "$out" | wc -l)"
