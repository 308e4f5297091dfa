// The fillers of the entity information window, one per element type (some
// types share one), and the row and number helpers they share. Each filler
// gets the element's index and record, sets the captions of its frames and
// adds its rows and table rows to the page; the frames are already stacked.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/element_record.h"
#include "drawing/info/info_page.h"

struct InfoSource {
  int32_t index = 0;
  const ElementRecord& record;
};
using InfoFiller = void (*)(const InfoSource&, InfoPage&);

// Types 1, 2, 7, 8 and the texts in a frame, 5 and 6.
void ShowLineInfo(const InfoSource& s, InfoPage& page);
void ShowCircleInfo(const InfoSource& s, InfoPage& page);
void ShowArcInfo(const InfoSource& s, InfoPage& page);
void ShowPointInfo(const InfoSource& s, InfoPage& page);
void ShowTextFrameInfo(const InfoSource& s, InfoPage& page);
// Types 12 and 13.
void ShowSlotInfo(const InfoSource& s, InfoPage& page);
void ShowEllipseInfo(const InfoSource& s, InfoPage& page);
// Type 44.
void ShowStlZoneInfo(const InfoSource& s, InfoPage& page);
// Types 4, 9, 10, 11 and 3, and the sides of a rectangle or slot in the table.
void ShowPolygonInfo(const InfoSource& s, InfoPage& page);
void ShowInterpolationInfo(const InfoSource& s, InfoPage& page);
void ShowApproximationInfo(const InfoSource& s, InfoPage& page);
void ShowFreehandInfo(const InfoSource& s, InfoPage& page);
void ShowRectangleInfo(const InfoSource& s, InfoPage& page);
void ListOutlineSides(const InfoSource& s, InfoPage& page);
// Types 14 to 18, the markers 19, 20, 21, 23 and the stroke texts 25, 26, 29, 30.
void ShowDimensionInfo(const InfoSource& s, InfoPage& page);
void ShowZeroPointInfo(const InfoSource& s, InfoPage& page);
void ShowUnclampPositionInfo(const InfoSource& s, InfoPage& page);
void ShowFixtureInfo(const InfoSource& s, InfoPage& page);
void ShowReferencePointInfo(const InfoSource& s, InfoPage& page);
void ShowLabelTextInfo(const InfoSource& s, InfoPage& page);
void ShowEngravingTextInfo(const InfoSource& s, InfoPage& page);
void ShowMultiLineLabelTextInfo(const InfoSource& s, InfoPage& page);
void ShowMultiLineEngravingTextInfo(const InfoSource& s, InfoPage& page);
// Types 51, 50, 47 and 46.
void ShowStrokeArcTextInfo(const InfoSource& s, InfoPage& page);
void ShowTrueTypeArcTextInfo(const InfoSource& s, InfoPage& page);
void ShowThreadInfo(const InfoSource& s, InfoPage& page);
void ShowPictureInfo(const InfoSource& s, InfoPage& page);

// asin in single precision with the two ends the table rows rely on: 1 gives
// pi/2 and -1 gives 3 pi/2 (so a piece straight down reads 270 degrees).
float ArcSin(float x);

// ---- Shared helpers.
// The labels of row n (from 0 at the top) of a frame.
const InfoDesignRow& RowOf(int16_t frame, int16_t n);

// Adds a row; a unit text id of 0 leaves the unit label empty.
void AddInfoRow(InfoPage& page, const InfoDesignRow& labels, int32_t captionId, const std::string& value,
                int32_t unitId);
void SetFrameCaption(InfoPage& page, int16_t frame, int32_t textId);
// Hundredths of a millimetre as millimetres with two decimals (the quotient
// taken in double, then single precision).
std::string MmText(int64_t hundredths);
// "x , y" of a point in hundredths of a millimetre.
std::string PointText(int32_t x, int32_t y);
// Radians as degrees in single precision, with the single pi.
float DegreesSingle(float radians);
// Central angle of an arc or arc text from its start to its end angle
// (radians), in degrees: start - end, or 360 - (end - start) when the end
// angle is the greater; equal angles give 0.
float CentralAngleDegrees(float startRadians, float endRadians);
