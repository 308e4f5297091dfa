// Global state of the core: the paged stores, the element counter and the
// drawing-wide flags (the technology tables are in core/techno_state.h).
// ResetCoreState puts everything back as at program start.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/element_record.h"
#include "core/stores/paged_store.h"
#include "core/records/program_record.h"
#include "core/records/store_records.h"
#include "core/geometry/stroke_fonts.h"

// The paged stores.
inline PagedStore<ElementRecord> gElementStore;
inline PagedStore<ElementRecord> gSymbolStore;       // record 1 is the type-27 header
inline PagedStore<ProgramRecord> gProgramStore;
inline PagedStore<DinLabelRecord> gDinLabelStore;     // label definitions
inline PagedStore<DinLabelRecord> gDinLabelRefStore;  // label references
inline PagedStore<TriangleRecord> gTriangleStore;

// Next free triangle index of the triangle store (triangles 0 .. count - 1).
inline int32_t gTriangleCount = 0;
// The program list: index of its end record, the linker's running index, -1
// while the list belongs to the CNC editor, -1 while it may be spooled.
inline int32_t gProgramLastIndex = -1;
inline int32_t gProgramAppendIndex = 0;
inline int16_t gProgramFromDinText = 0;
inline int16_t gProgramSpoolable = -1;

// Has-room flags of the stores (0 after a refused growth).
inline int16_t& gElementStoreHasRoom = gElementStore.hasRoom;
inline int16_t& gSymbolStoreHasRoom = gSymbolStore.hasRoom;
inline int16_t& gProgramStoreHasRoom = gProgramStore.hasRoom;
inline int16_t& gTriangleStoreHasRoom = gTriangleStore.hasRoom;
// 0 when the text table is full.
inline int16_t gTextTableHasRoom = -1;

// Set at start-up; the next SizeRecordStoreBlocks sizes the blocks and clears it.
inline int16_t gStoreSizingPending = -1;

// Next free element index; elements are 1 .. gElementCount - 1.
inline int32_t gElementCount = 1;
// Elements carrying the deleted flag.
inline int32_t gDeletedElementCount = 0;
// The record a drawing command or importer fills before it is appended.
inline ElementRecord gCurrentElement;

// -1 once the drawing has changed since it was loaded or saved.
inline int16_t gDrawingModified = 0;
// -1 when the program list must be linked again.
inline int16_t gProgramOutdated = 0;
// Non-zero while the current drawing is a template.
inline int16_t gDrawingIsTemplate = 0;

// Serial number of the next placeholder in an engraving text, and its step.
inline double gSerialCounter = 0;
inline double gSerialStep = 1;

// Full paths of the per-user and the common settings file, and the help folder.
inline std::string gUserIniPath;
inline std::string gCommonIniPath;
inline std::string gHelpFolder;

// Single-stroke fonts, built once by LoadQfnFonts: per font its record, its 224
// glyphs and its glyph bytes. Index 0 exists even when no font is loaded.
inline std::vector<StrokeFontRecord> gStrokeFont(1);
inline std::vector<StrokeGlyphTable> gStrokeGlyphs(1);
inline std::vector<std::vector<uint8_t>> gStrokeBytes(1);
inline int16_t gStrokeFontCount = 0;
inline int16_t gDefaultStrokeFont = 0;  // the font named ZARN, else 0

// The undo point: the element count when it was set, and what the command
// that followed did (0 appended, 1 deleted and appended, 2 deleted).
inline int32_t gUndoMark = 1;
inline int16_t gUndoKind = 0;

// Marker elements of the drawing: bit 0 workpiece zero point, bit 1 reference
// point, bit 2 unclamp position.
inline int16_t gMarkerFlags = 0;
inline int32_t gWorkpieceZeroX = 0;
inline int32_t gWorkpieceZeroY = 0;
inline int32_t gReferencePointX = 0;
inline int32_t gReferencePointY = 0;
// The visible window, relative to the workpiece zero point.
inline int32_t gViewXMin = 0;
inline int32_t gViewYMin = 0;
inline int32_t gViewXMax = 0;
inline int32_t gViewYMax = 0;
// Model sections numbered 11..9999 and above 10000.
inline int16_t gInterpolatedSectionCounter = 0;
inline int16_t gModelSectionCounter = 0;
// Section of the 3D model being worked on (0 the plain drawing, 1 "A", 2 "E").
inline int16_t gCurrentSection = 0;
// -1 while the surface section window is open.
inline int16_t gSurfSchnittOpen = 0;
// The surface section window's own pick state and the section index its new
// elements get; the geometry commands read them while the window is open.
inline int16_t gSurfSchnittPickFlags = 0;
inline int32_t gSurfSchnittSelectedElement = 0;
inline int32_t gSurfSchnittSection = 0;
// Centre of rotation (1/100 mm) of the rotate and polar-copy commands, the
// zone routines and the section window; RotatePointAboutCentre turns about it.
inline int32_t gRotateCentreX = 0;
inline int32_t gRotateCentreY = 0;
// Per layer 1..10: bit 0 visible, bit 1 selectable (entry 0 unused).
inline std::array<int16_t, 11> gLayerFlags = {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};

// The record tables; the used part is 1 .. counter - 1.
inline std::vector<std::string> gTextTable(501);
inline int16_t gTextCount = 1;
// The technology tables: core/techno_state.h.

// The main window's mode: 0 no mode yet, 1 drawing, 2 CNC editor. Set by the
// main window; manual control, the simulation and printing read it. The
// main window's reset, ResetDrawingState, puts it back (ResetCoreState
// leaves it: tests reset the stores inside a drawing-mode fixture).
inline int16_t gMainWindowMode = 0;
// Non-zero in the lathe operating mode.
inline int16_t gLatheMode = 0;
// Non-zero when the machine parameters choose the lathe machine kind.
inline int16_t gMachineIsLathe = 0;
// -1 while the manual-control window is the active window.
inline int16_t gManualWindowActive = 0;

// Allowed coordinate-input modes: 1 absolute, 2 relative, 4 cartesian, 8 polar.
inline int16_t gCoordinateModeMask = 15;
// The drawing function active before the current one (0 none).
inline int32_t gPreviousCadFunction = 0;
// Texts last written into the status panels 800, 801 and 802.
inline std::array<std::string, 3> gStatusPanelTexts;

// The computer name every status-link message carries.
inline std::string gComputerName;

// Closes every store (deleting its temporary file) and resets the values above.
void ResetCoreState();
