// The function table and the activation of a command.
#include "drawing/commands/function_table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/services/message_services.h"
#include "core/services/status_bar.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/pointer/guide_lines.h"
#include "drawing/pointer/rubber_bands.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "startup/state.h"

namespace {

// ---- Further set-ups.

void SetUpCorrectTexts() { gCorrectingElement = -1; }

// A modal parameter dialog: the command goes on only when it was confirmed.
void ModalDialog(bool confirmed) {
  if (!confirmed) ReturnToPreviousCommand();
}
void SetUpCircularArray() { ModalDialog(CadDialogsInForce().ShowFormKreisPara()); }
void SetUpProperties() { ModalDialog(CadDialogsInForce().ShowFormCadProps()); }
void SetUpHatching() { ModalDialog(CommandHostInForce().ShowHatchingDialog()); }

void SetUpPathCorrection() { CommandHostInForce().ShowFormBahnKorr(); }
void SetUpPocket() { CommandHostInForce().ShowFormNcsFlaeche(); }
void SetUpContourTracing() { CommandHostInForce().ShowFormNcsKontur(); }
void SetUpThinning() { CommandHostInForce().ShowFormNcsVerduennen(); }
void SetUpRoundOrChamfer() { CommandHostInForce().ShowFormRundenFasen(); }

// 1053 and 1998: the placement runs once a file was loaded.
void LoadForPlacement(int16_t kind) {
  gInputMode = 13;
  if (CommandHostInForce().LoadFileForPlacement(kind)) {
    gCadFunctionRunning = 1;
    SetStatusPrompt(LoadResText(kTextPickPosition));
  } else {
    ReturnToPreviousCommand();
  }
}
void SetUpSymbolLoad() { LoadForPlacement(5); }
void SetUpPictureLoad() { LoadForPlacement(12); }

void SetUpExternalGear() { gValueEditKind = 0; }
void SetUpInternalGear() { gValueEditKind = 1; }
void SetUpRack() { gValueEditKind = 2; }

void SetUpTurningAxis() {
  gCadFunctionRunning = 1;
  gInputMode = (gLatheFlags & 1) != 0 ? 18 : 9;
}

void SetUpSplit() { gSplitAtFootPoint = 0; }
void SetUpConvertToPolygon() { gConversionKind = 1; }
void SetUpConvertToLine() { gConversionKind = 2; }

// The plot windows switch construction snap off.
void SetUpPlotWindow() {
  gGridFlags = static_cast<int16_t>(gGridFlags & 7);
  DrawingAreaHostInForce().ShowConstructionSnapState();
}
void ShowPlotScaleInfo() {
  Neighbours().SetInfoPanelVisible(true);
  SetStatusInfo(FormatResText2(kTextPlotScale, FormatFixed1Compact(static_cast<float>(gPrintScaleDrawing)),
                               FormatFixed1Compact(static_cast<float>(gPrintScalePrinter))));
}
void SetUpPlotFixedSection() {
  SetUpPlotWindow();
  ShowPlotScaleInfo();
  ComputePlotPaperSize();
  gCadFunctionRunning = 1;
}
void SetUpPlotVariableSection() {
  SetUpPlotWindow();
  ShowPlotScaleInfo();
}

// One row per command id, ordered by id.
const std::array kRows = std::to_array<CadFunctionRow>({
    {0, 3146, 3147, 0, kNoPick, nullptr},  // Keine Funktion aktiv
    {1001, 1053, 3148, 0, 1, nullptr},  // TECHNOLOGIE
    {1006, 1153, 3150, 2, 4, nullptr},  // VERSCHIEBEN
    {1007, 1137, 3150, 2, 4, nullptr},  // LÖSCHEN
    {1010, 1105, 3161, 0, kNoPick, nullptr},  // BEZUGSPUNKT
    {1012, 1225, 3163, 0, kNoPick, nullptr},  // GERADE
    {1013, 1229, 3164, 1, kNoPick, nullptr},  // KREIS
    {1014, 1233, 3163, 5, kNoPick, nullptr},  // BOGEN
    {1015, 3210, 3155, 2, kNoPick, nullptr},  // BESCHRIFTUNG Rahmen
    {1019, 3213, 3155, 2, kNoPick, nullptr},  // AUSSCHNITT
    {1022, 1157, 3150, 2, 8, nullptr},  // ZUDIDA
    {1023, 1161, 3150, 2, 4, nullptr},  // KOPIEREN
    {1024, 1149, 3148, 0, 3, SetUpCorrectTexts},  // KORREKTUR TEXTE
    {1028, 1237, 3163, 0, kNoPick, nullptr},  // POLYGON
    {1029, 1241, 3155, 2, kNoPick, nullptr},  // RECHTECK
    {1030, 1245, 3161, 0, kNoPick, nullptr},  // PUNKT
    {1031, 3220, 3155, 2, kNoPick, nullptr},  // GRAVURTEXT Rahmen
    {1032, 1057, 3161, 0, kNoPick, nullptr},  // WERKSTÜCK-NULLPUNKT
    {1033, 1061, 3161, 0, kNoPick, nullptr},  // AUSSPANNPOSITION
    {1034, 1065, 3161, 0, kNoPick, nullptr},  // WERKSTÜCKBEFESTIGUNG
    {1035, 1265, 3167, 0, 2, nullptr},  // TANGENTE
    {1036, 1353, 3163, 0, kNoPick, nullptr},  // BEMASSUNG HORIZONTAL
    {1037, 1357, 3163, 0, kNoPick, nullptr},  // BEMASSUNG VERTIKAL
    {1038, 1361, 3163, 0, kNoPick, nullptr},  // BEMASSUNG SCHRÄG
    {1039, 1365, 3167, 0, 2, nullptr},  // BEMASSUNG RADIUS
    {1040, 1369, 3151, 1, kNoPick, nullptr},  // BEMASSUNG WINKEL
    {1042, 1173, 3150, 2, 4, nullptr},  // SPIEGELN VERTIKAL
    {1043, 1177, 3150, 2, 4, nullptr},  // SPIEGELN VERTIKAL MIT KOPIE
    {1044, 1181, 3150, 2, 4, nullptr},  // SPIEGELN HORIZONTAL
    {1045, 1185, 3150, 2, 4, nullptr},  // SPIEGELN HORIZONTAL MIT KOPIE
    {1046, 1165, 3171, 2, 5, SetUpCircularArray},  // KREISFÖRMIG ANORDNEN
    {1047, 1145, 3172, 2, 7, SetUpProperties},  // EIGENSCHAFTEN ÄNDERN
    {1048, 1489, 5000, 0, 25, nullptr},  // TRIMMEN-VERLÄNGERN
    {1050, 1377, 3161, 0, kNoPick, nullptr},  // BESCHRIFTUNG pel/ez
    {1051, 1257, 3161, 0, kNoPick, nullptr},  // GRAVURTEXT pel/ez
    {1052, 1073, 3171, 0, 1, SetUpPathCorrection},  // BAHNKORREKTUR
    {1053, 1341, 3173, 13, kNoPick, SetUpSymbolLoad},  // SYMBOL LADEN
    {1054, 1345, 3155, 2, kNoPick, nullptr},  // SYMBOL SPEICHERN
    {1055, 1349, 3174, 2, 6, nullptr},  // SYMBOL AUFLÖSEN
    {1056, 1249, 3155, 2, kNoPick, nullptr},  // LANGLOCH
    {1057, 1313, 3164, 6, kNoPick, nullptr},  // ELLIPSE
    {1058, 1293, 3171, 7, kNoPick, SetUpExternalGear},  // ZAHNRAD AUSSENVERZAHNT
    {1059, 1297, 3171, 7, kNoPick, SetUpInternalGear},  // ZAHNRAD INNENVERZAHNT
    {1060, 1301, 3171, 8, kNoPick, SetUpRack},  // ZAHNSTANGE
    {1064, 1317, 3171, 0, 10, SetUpHatching},  // SCHRAFFIEREN
    {1065, 1277, 3163, 0, kNoPick, nullptr},  // KURVE INTERPOLATION
    {1066, 1281, 3163, 0, kNoPick, nullptr},  // KURVE APPROXIMATION
    {1067, 3274, 3155, 2, kNoPick, nullptr},  // MATHEMATISCHE FUNKTIONEN Rahmen
    {1068, 1289, 3163, 4, kNoPick, nullptr},  // FREIHAND
    {1070, 1333, 3175, 9, kNoPick, nullptr},  // NEUER SCHNITT
    {1071, 3277, 3176, 10, kNoPick, nullptr},  // SCHNITTINTERPOLATION
    {1073, 1269, 3169, 0, 2, nullptr},  // TANGENTE ÄUSSERE
    {1074, 1273, 3169, 0, 2, nullptr},  // TANGENTE INNERE
    {1075, 1169, 3148, 0, 4, nullptr},  // KONSTRUKTIONSPUNKT VERSCHIEBEN
    {1076, 1421, 3177, 9, kNoPick, SetUpTurningAxis},  // NEUE DREHHILFSACHSE
    {1077, 1077, 3171, 0, 1, SetUpPocket},  // TASCHE
    {1078, 1501, 3171, 2, kNoPick, SetUpContourTracing},  // AUTOM. TRIMMEN-VERLÄNGERN (KONTUR-VERFOLGEN)
    {1079, 1201, 3171, 0, 1, SetUpThinning},  // VERDÜNNEN
    {1080, 1209, 3171, 0, 1, SetUpRoundOrChamfer},  // ABRUNDEN
    {1081, 1217, 3171, 0, 1, SetUpRoundOrChamfer},  // FASEN
    {1083, 3266, 3155, 2, kNoPick, nullptr},  // BESCHRIFTUNG pel/mz Rahmen
    {1084, 3269, 3155, 2, kNoPick, nullptr},  // GRAVURTEXT pel/mz Rahmen
    {1085, 1321, 3155, 2, kNoPick, nullptr},  // PLASTISCHE ZONE RECHTECK
    {1086, 1325, 3164, 1, kNoPick, nullptr},  // PLASTISCHE ZONE KREIS
    {1089, 1333, 3178, 2, 11, nullptr},  // NEUER SCHNITT
    {1090, 1337, 3179, 0, 12, nullptr},  // SCHNITT BEARBEITEN
    {1110, 1329, 3180, 0, 13, nullptr},  // 3D-ANSICHT
    {1111, 1081, 3148, 0, 14, nullptr},  // KONTUR GENERIERUNG (nur für Inseln)
    {1112, 1085, 3181, 0, 15, nullptr},  // KONTUR AUFLÖSEN
    {1113, 1089, 3182, 0, 16, nullptr},  // INSEL ZUWEISEN
    {1114, 1093, 3183, 0, 17, nullptr},  // INSEL AUFLÖSEN
    {1115, 1213, 3171, 0, 18, SetUpRoundOrChamfer},  // ABRUNDEN SELEKTIV
    {1116, 1221, 3171, 0, 18, SetUpRoundOrChamfer},  // FASEN SELEKTIV
    {1117, 1069, 3162, 0, kNoPick, nullptr},  // ZUSATZTECHNOLOGIE
    {1119, 1385, 3161, 0, kNoPick, nullptr},  // DATEINAME
    {1120, 1389, 3161, 0, kNoPick, nullptr},  // BEARBEITER
    {1121, 1397, 3161, 0, kNoPick, nullptr},  // DATUM ERSTELLT
    {1122, 1393, 3161, 0, kNoPick, nullptr},  // BEARBEITER LETZTE ÄNDERUNG
    {1123, 1401, 3161, 0, kNoPick, nullptr},  // DATUM LETZTE ÄNDERUNG
    {1124, 1405, 3161, 0, kNoPick, nullptr},  // AKTUELLES DATUM
    {1125, 1409, 3161, 0, kNoPick, nullptr},  // DATUM AUSDRUCK
    {1126, 1413, 3151, 0, kNoPick, nullptr},  // MESSEN
    {1127, 1417, 3148, 2, 4, nullptr},  // ZEICHNUNGSTEIL-INFORMATION
    {1128, 1425, 3148, 2, 19, nullptr},  // LEITKONTUR WÄHLEN
    {1131, 1461, 3178, 2, 20, nullptr},  // PLASTISCHE ZONE ZU STL
    {1132, 1453, 3155, 2, kNoPick, nullptr},  // SKALIEREN
    {1133, 1457, 4496, 0, 9, SetUpSplit},  // AUFTRENNEN
    {1134, 1465, 3171, 19, kNoPick, nullptr},  // GEWINDE
    {1135, 1473, 3155, 2, kNoPick, nullptr},  // ABSTECHEN/EINSTECHEN
    {1136, 1469, 4646, 5, kNoPick, nullptr},  // GRAVURTEXT AM BOGEN
    {1137, 1477, 4646, 5, kNoPick, nullptr},  // GRAVURTEXT pel/ez AM BOGEN
    {1138, 9501, 3148, 0, 21, nullptr},  // KONVERTIERUNG IN 3D-POLYGON
    {1139, 1485, 5001, 0, 25, nullptr},  // VERLÄNGERN
    {1140, 1481, 5000, 0, 25, nullptr},  // TRIMMEN
    {1141, 1493, 5000, 0, 25, nullptr},  // TRIMMEN 2 ZEICHNUNGSTEILE
    {1142, 1497, 5001, 0, 25, nullptr},  // VERLÄNGERN 2 ZEICHNUNGSTEILE
    {1143, 1505, 3150, 2, 7, SetUpConvertToPolygon},  // KONVERTIERUNG IN POLYGON
    {1144, 1509, 3150, 2, 7, SetUpConvertToLine},  // KONVERTIERUNG IN GERADE
    {1998, 4602, 4603, 13, kNoPick, SetUpPictureLoad},  // BILD LADEN
    {1999, 3279, 3155, 11, kNoPick, SetUpPlotWindow},  // PLOTFENSTER
    {2000, 3280, 3161, 16, kNoPick, SetUpPlotFixedSection},  // PLOTFENSTER Fester Maßstab / Fester Ausschnitt
    {2001, 3281, 3155, 17, kNoPick, SetUpPlotVariableSection},  // PLOTFENSTER Fester Maßstab / Variabler Ausschnitt
});

// A command id the engine leaves alone when it is chosen again while active;
// the ids below are set up afresh instead.
bool SetUpAfreshWhenActive(int32_t id) {
  switch (id) {
    case 0: case 1023: case 1046: case 1047: case 1048: case 1052: case 1053: case 1064:
    case 1133: case 1134: case 1998:
      return true;
    default:
      return (id >= 1077 && id <= 1081) || (id >= 1111 && id <= 1116) || (id >= 1139 && id <= 1144);
  }
}

// Leaving a polygon or curve after exactly one stored segment: that segment
// becomes a plain line, or a point when its ends coincide.
void SettleSingleSegmentRun(int32_t oldId) {
  const int16_t runType = oldId == 1028 ? kElPolygon : oldId == 1065 ? kElCurveInterpolation : kElCurveApproximation;
  if (gRunSequence != 2 || gElementCount <= 1) return;
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount - 1, slot, block, -1, full);
  if (full != 0) return;
  ElementRecord& r = gElementStore[slot];
  if (r.type != runType || r.runSeq != 1) return;
  if (r.x1 == r.x2 && r.y1 == r.y2) {
    r.type = kElPoint;
    r.x2 = r.y2 = 0;
  } else {
    r.type = kElLine;
  }
  r.runSeq = 0;
  gElementStore.MarkCurrentBlockChanged();
}

// The first rubber band of a command that its set-up started running.
void FirstRubberBand() {
  gPreviewX = gCursorX;
  gPreviewY = gCursorY;
  switch (gInputMode) {
    case 13: XorOffsetBoxAtCursor(gCursorX, gCursorY); break;
    case 9: DrawModelHorizontalGuide(gCursorY); break;
    case 18: DrawModelVerticalGuide(gCursorX); break;
    case 16: XorPlotFrameAtCursor(gCursorX, gCursorY); break;
    default: break;
  }
}

}  // namespace

const CadFunctionRow* FindCadFunctionRow(int32_t id) {
  const auto it = std::lower_bound(kRows.begin(), kRows.end(), id,
                                   [](const CadFunctionRow& r, int32_t v) { return r.id < v; });
  return it != kRows.end() && it->id == id ? &*it : nullptr;
}

void SetActiveCadFunction(int32_t id) {
  // An id without a row leaves the command in force exactly as it was.
  const CadFunctionRow* row = FindCadFunctionRow(id);
  if (row == nullptr) {
    ShowFunctionNotAvailable();
    return;
  }
  // Whatever waits on the command being left is settled first: a scaled set
  // comes back, a waiting section interpolation is given up.
  AbandonPendingScale();
  AbandonWaitingInterpolation();
  const int32_t oldId = gCadFunction;
  if (id == oldId) {
    if (!SetUpAfreshWhenActive(id)) return;
  } else {
    switch (oldId) {
      case 1010: case 1032: case 1033:
        break;
      case 1028: case 1065: case 1066:
        SettleSingleSegmentRun(oldId);
        break;
      default:
        gPreviousCadFunction = oldId;
    }
  }
  if (oldId == 1023) RedrawDrawing();

  gCadFunction = id;
  DrawingAreaHostInForce().SetHoverTimerEnabled(false);
  Neighbours().SetInfoPanelVisible(false);
  gInputMode = 0;
  gCommandStep = 0;
  gPickKind = 0;
  gPickFlags = 0;
  gCorrectingElement = 0;
  gCadFunctionRunning = 0;
  // The guide-line choice belongs to the section interpolation alone: no
  // other command may inherit it.
  gModelLineMode = 0;

  SetStatusTitleAndPrompt(LoadResText(row->titleText), LoadResText(row->promptText));
  gInputMode = row->inputMode;
  if (row->pickKind != kNoPick) {
    gPickFlags = 1;
    gPickKind = row->pickKind;
  }
  if (row->setUp != nullptr) row->setUp();

  // With construction snap on the hover search runs for every command.
  if ((gGridFlags & 8) != 0) gPickFlags = 1;
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  if (gCadFunction == 1070 || gCadFunction == 1071 || gCadFunction == 1076) {
    gCrossShown = 0;
  } else {
    DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
    if ((gPickFlags & 1) != 0) DrawingAreaHostInForce().SetHoverTimerEnabled(true);
    gCrossShown = -1;
  }
  if (gCadFunctionRunning == 1) FirstRubberBand();
  frame.Refresh();
}
