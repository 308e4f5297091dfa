// The entity information of one drawing element: the page that the window
// frmZTeilInfo shows (general frame, the kind's frames, rows and table),
// built from the element store by one filler per element type.
#pragma once
#include <cstdint>

#include "drawing/info/info_page.h"

struct InfoSource;

// What the window shows for an element type: the title of its kind, the
// frames below the general frame from the top (the first is the kind frame),
// the bottom margin under the OK button and the filler. A type without a
// filler gets the notice.
struct InfoKind {
  int32_t titleId = 0;
  int16_t frames[3] = {-1, -1, -1};
  int32_t bottom = 440;
  void (*filler)(const InfoSource&, InfoPage&) = nullptr;
};
// The row of a type; types outside 1..53 get the empty row.
const InfoKind& InfoKindOf(int16_t type);

// The window's load for the element at index: its general frame and the
// kind's frames, or the notice alone for a type without information, an
// index outside 1 .. gElementCount - 1, a deleted element or a store that
// cannot bring the record in. Reads the stores, changes nothing.
InfoPage BuildInfoPage(int32_t index);
// The notice page alone.
InfoPage BuildNoInfoPage();

// The 3D view's "&Info": the first element (in index order) that is not
// deleted and has the zone's type and zone id; 0 when there is none.
int32_t FindZoneInfoElement(int16_t zoneType, int32_t zoneId);
// The element the 3D view's "&Info" shows: gSelectedElement when an element
// is picked, else the search above, which is then stored in gSelectedElement.
int32_t SelectZoneInfoElement(int16_t zoneType, int32_t zoneId);
