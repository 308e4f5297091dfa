// Reset of the file commands' state.
#include "files/state.h"

#include <cstdio>

void ReleaseDrawingPictures() {
  for (int16_t i = 1; i <= kMaxPictures; ++i) {
    auto& path = gPictureFiles[static_cast<size_t>(i)];
    if (gPictureInfo[static_cast<size_t>(i)].flag == 1 && !path.empty()) std::remove(path.c_str());
    path.clear();
    gPictureInfo[static_cast<size_t>(i)] = PictureInfoRecord{};
  }
  gPictureCount = 0;
}

void ResetFilesState() {
  gInfoCreatedDate.clear();
  gInfoOperator.clear();
  gInfoChangedDate.clear();
  gInfoChangeOperator.clear();
  gInfoPrintDate.clear();
  gLoadedFileVersion = kCurrentDrawingVersion;
  gProgramIncluded = 0;
  gDrawingToolChangeFlag = 0;
  gSectionViewState = 0;
  gChosenSectionElement = 0;
  gNextSectionNumber = 1;
  gMaxZoneId = 0;
  gMaxContourId = 0;
  gMillScaleDrawing = 1.0f;
  gMillScaleReal = 1.0f;
  gCurrentLayer = 1;
  gStockOuterRadius = 0;
  gStockInnerRadius = 0;
  gPcbLayerOptions = {};
  gPictureFiles.resize(kMaxPictures + 1);
  gPictureInfo.resize(kMaxPictures + 1);
  ReleaseDrawingPictures();
}
