// Inside the drawing-command engine: the set-ups and the tool actions the
// command table names (function_table.cpp and tool_dispatch.cpp hold them).
#pragma once
#include <cstdint>

// ---- Set-ups, run when their command becomes active.
void SetUpCorrectTexts();
void SetUpCircularArray();
void SetUpProperties();
void SetUpHatching();
void SetUpPathCorrection();
void SetUpPocket();
void SetUpContourTracing();
void SetUpThinning();
void SetUpRoundOrChamfer();
void SetUpSymbolLoad();
void SetUpPictureLoad();
void SetUpExternalGear();
void SetUpInternalGear();
void SetUpRack();
void SetUpTurningAxis();
void SetUpSplit();
void SetUpConvertToPolygon();
void SetUpConvertToLine();
void SetUpPlotWindow();
void SetUpPlotFixedSection();
void SetUpPlotVariableSection();

// ---- Tool actions: a bar tool, menu entry or key chose the id.
void ToolActivate(int32_t id);
void ToolToggleViewTools(int32_t id);
void ToolViewSectionWindow(int32_t id);
void ToolRepaint(int32_t id);
void ToolUndo(int32_t id);
void ToolLineTypeDialog(int32_t id);
void ToolLayerDialog(int32_t id);
void ToolGridDialog(int32_t id);
void ToolOtherStoredView(int32_t id);
void ToolLastElement(int32_t id);
void ToolScaleDrawing(int32_t id);
void ToolGear(int32_t id);
void ToolPadsAndTracks(int32_t id);
void ToolPcbOutlines(int32_t id);
void ToolPolyLayerSelect(int32_t id);
void ToolSectionalView(int32_t id);
void ToolNewSection(int32_t id);
void ToolSectionInterpolation(int32_t id);
void ToolThreeDWindow(int32_t id);
void ToolLatheOnly(int32_t id);
void ToolChangeSection(int32_t id);
void ToolScaleWindow(int32_t id);
void ToolThread(int32_t id);
