// Reset of the file commands' state.
#include "files/state.h"

#include <algorithm>
#include <cstdio>

#include "files/legacy/state.h"

// Returns the drawing's file state to its starting values and drops its pictures. Releasing
// deletes only files whose flag is 1; other picture files are just forgotten. ResetFilesState ends
// with that release, after the legacy state and the plain values.
void ReleaseDrawingPictures() {
  // The CNC mode keeps tables of two slots.
  const size_t slots = std::min(gPictureFiles.size(), gPictureInfo.size());
  for (size_t i = 1; i < slots; ++i) {
    auto& path = gPictureFiles[i];
    if (gPictureInfo[i].flag == 1 && !path.empty()) std::remove(path.c_str());
    path.clear();
    // Clears the flag along with the path, so a repeated release finds nothing to delete.
    gPictureInfo[i] = PictureInfoRecord{};
  }
  gPictureCount = 0;
}

void ResetFilesState() {
  ResetLegacyFilesState();
  gInfoCreatedDate.clear();
  gInfoOperator.clear();
  gCncProgramForm = TextFileForm::kCodePage;
  gInfoChangedDate.clear();
  gInfoChangeOperator.clear();
  gInfoPrintDate.clear();
  gLoadedFileVersion = kCurrentDrawingVersion;
  gDrawingLoadedInPart = 0;
  gProgramIncluded = 0;
  gDrawingToolChangeFlag = 0;
  gParamsLoadedNotice = 0;
  gSectionViewState = 0;
  gChosenSectionElement = 0;
  gNextSectionNumber = 1;
  gMaxZoneId = 0;
  gMaxContourId = 0;
  gMillScaleDrawing = 1.0f;
  gMillScaleReal = 1.0f;
  gCurrentLayer = 1;
  gStockOuterRadius = 0;
  gCurrentZoneElement = ElementRecord{};
  gStockInnerRadius = 0;
  gStockLength = 0;
  gPcbLayerOptions = {};
  // Slot 0 is unused, hence 65 entries for 64 pictures. This also restores full length after the
  // two-slot tables.
  gPictureFiles.resize(kMaxPictures + 1);
  gPictureInfo.resize(kMaxPictures + 1);
  ReleaseDrawingPictures();
  gPictureCount = 0;
}
