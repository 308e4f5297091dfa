// Inside the drawing-command engine: the steps of the commands that collect
// clicks and picks and hand them to other modules' operations (scaling,
// contour tracing and contours, 3D heights, symbols and pictures, gears,
// hatching and formula curves, measuring and the guide contour, the plot
// windows, model sections, plastic zones, threads and parting). The click
// routing calls them through its table.
#pragma once
#include <cstdint>

// ---- Scale (1132). Leaving the command while the set waits in the symbol
// buffer for its size brings the set back (its records were taken out).
void ScaleFirstClick();
void ScaleLaterClick();
void AbandonPendingScale();

// ---- Automatic trim-extend along contours (1078).
void ContourTracingFirstClick();
void ContourTracingLaterClick();

// ---- Convert to 3D polygon (1138).
void HeightRampClick();

// ---- Contour, island and pocket commands (1052, 1077, 1079 to 1081, 1111
// to 1116).
void ContourOperationClick();

// ---- Symbols and pictures (1053, 1998 placement; 1054 save; 1055 dissolve).
void PlacementLaterClick();
void SymbolSaveFirstClick();
void SymbolSaveLaterClick();
void SymbolDissolveFirstClick();
void SymbolDissolveLaterClick();

// ---- Gears (1058 to 1060), hatching (1064), formula curve (1067).
void GearLaterClick();
void HatchingClick();
void FormulaFrameFirstClick();
void FormulaFrameLaterClick();
// The gear's information label in gCurrentElement, its text stored.
void BuildGearInfoText();

// ---- Measuring (1126), part information (1127), guide contour (1128).
void MeasureFirstClick();
void MeasureLaterClick();
void PartInformationClick();
void GuideContourClick();

// ---- Plot windows (1999 to 2001). The paper size of the printer in use,
// into gPlotPaperWidth and gPlotPaperHeight.
void PlotWindowFirstClick();
void PlotWindowLaterClick();
void ComputePlotPaperSize();

// ---- Model sections (1070, 1071) and the turning auxiliary axis (1076).
// Leaving 1071 in any way gives the waiting interpolation up.
void NewModelSectionClick();
void HeightLimitsClick();
void TurningAxisClick();
void AbandonWaitingInterpolation();

// ---- Plastic zones (1085, 1086, 1089, 1090, 1110, 1131).
void RectangleZoneFirstClick();
void RectangleZoneLaterClick();
void CircleZoneFirstClick();
void CircleZoneLaterClick();
void ZoneSectionClick();
void EditZoneSectionClick();
void ZoneViewClick();
void ZoneToStlClick();

// ---- Threads (1134) and parting (1135).
void ThreadClick();
void PartingFirstClick();
void PartingLaterClick();

// The elements the symbol buffer holds (its records after the header).
int32_t SymbolBufferElementCount();
// The two lines the corner pick found (pointer tracking's state; the
// contour commands also need the geometry state, and the two may not meet
// in one file).
int32_t& PickedCornerFirst();
int32_t& PickedCornerSecond();
