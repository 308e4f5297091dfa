// Global state of the drawing files and file commands: the drawing's
// information texts, the version of the file last loaded, the embedded
// pictures and the drawing-wide values the drawing file saves that no lower
// area keeps. ResetFilesState puts everything back as at program start.
//
// A few values belong to areas that do not exist yet (the lathe stock of the
// lathe view, the PCB options of the PCB conversion); they live here until
// those areas do.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/element_record.h"
#include "platform/codepage.h"

// ---- Drawing information texts, saved in the drawing header and the first
// two also as the header lines of DIN programs and program lists.
inline std::string gInfoCreatedDate;
inline std::string gInfoOperator;
inline std::string gInfoChangedDate;
inline std::string gInfoChangeOperator;
inline std::string gInfoPrintDate;

// How the DIN program in the CNC editor was written in its file (code page,
// UTF-8, UTF-8 after a mark): saving writes it back the same way. A new
// program is code-page text.
inline TextFileForm gCncProgramForm = TextFileForm::kCodePage;

// Version word of the drawing file last loaded; 750 for a new drawing.
inline constexpr int16_t kCurrentDrawingVersion = 750;
inline int16_t gLoadedFileVersion = kCurrentDrawingVersion;
// -1 when the drawing file last read was loaded only in part: a store or a
// table filled up and the reader left records out. What was read stays to be
// looked at, but it is not that file, so the file commands give it no name a
// save could write over. 0 after a whole load, a refused file or a reset.
inline int16_t gDrawingLoadedInPart = 0;
// -1 when the loaded drawing file carried a program list.
inline int16_t gProgramIncluded = 0;
// -1: the drawing has a tool change ("WW" in the caption).
inline int16_t gDrawingToolChangeFlag = 0;
// -1 once machine parameters were taken over from a parameter file the user
// chose; the menu command that loads them shows its notice and clears it.
inline int16_t gParamsLoadedNotice = 0;

// ---- 3D construction: state of the model's sectional view (copied into new
// elements and saved), the section chosen in the chooser, and the number the
// next model section gets.
inline int16_t gSectionViewState = 0;
inline int32_t gChosenSectionElement = 0;
inline int16_t gNextSectionNumber = 1;
// Highest plastic-zone number and contour id of the drawing.
inline int32_t gMaxZoneId = 0;
inline int32_t gMaxContourId = 0;

// ---- Drawing settings the file saves: the milling scale (drawing : real),
// the current layer and the lathe stock radii (1/100 mm).
inline float gMillScaleDrawing = 1.0f;
inline float gMillScaleReal = 1.0f;
inline int16_t gCurrentLayer = 1;
inline int32_t gStockOuterRadius = 0;
inline int32_t gStockInnerRadius = 0;
// Length of the lathe stock along the turning axis (1/100 mm).
inline int32_t gStockLength = 0;
// Options of the PCB layers, entries 2..8 saved (0 and 1 unused here).
struct PcbLayerOptionRecord {
  int32_t value1 = 0;
  int32_t value2 = 0;
};
inline std::array<PcbLayerOptionRecord, 9> gPcbLayerOptions{};

// ---- Pictures of the drawing, 1 .. gPictureCount (index 0 unused).
inline constexpr int16_t kMaxPictures = 64;
// Picture kinds.
constexpr int16_t kPictureOther = 0;
constexpr int16_t kPictureBmp = 1;
constexpr int16_t kPictureJpg = 2;
constexpr int16_t kPictureGif = 3;
struct PictureInfoRecord {
  int16_t kind = kPictureOther;
  int16_t flag = 0;  // 1: extracted to a temporary file, deleted with the drawing
};
inline std::vector<std::string> gPictureFiles(kMaxPictures + 1);
inline std::vector<PictureInfoRecord> gPictureInfo(kMaxPictures + 1);
inline int16_t gPictureCount = 0;

// ---- STL models: the STL zone element the STL commands, the 3D view and the
// STL save work on (the zone last imported until the 3D view picks another).
inline ElementRecord gCurrentZoneElement;

// Deletes the temporary files of extracted pictures and empties the list.
void ReleaseDrawingPictures();
// Puts every value above back as at program start (pictures released).
void ResetFilesState();
