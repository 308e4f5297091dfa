// The element type table against the record layout's own knowledge and the
// resource table.
#include "core/records/element_kinds.h"

#include <gtest/gtest.h>

#include "core/text/res_text.h"

namespace {

// Walks every element type from 1 to the last and checks that its table row carries the same
// number, the same run property as the record layout and a title that exists in the resources.
// Numbers outside that range must all land on slot 0, whose row has type 0.
TEST(ElementKinds, EveryTypeHasItsRowAndTitleText) {
  for (int16_t t = 1; t <= kLastElementType; ++t) {
    const ElementKind& k = KindOf(t);
    EXPECT_EQ(k.type, t);
    // Runs are what the run-range walk and the painters treat as runs.
    EXPECT_EQ(k.run, IsRunElementType(t)) << t;
    // A title id of 0 means the type has no title, so there is no text to look up.
    if (k.titleId != 0) {
      EXPECT_TRUE(HasResText(k.titleId)) << t << " " << k.titleId;
    }
  }
  for (int16_t t : {int16_t{0}, int16_t{-1}, int16_t{54}, int16_t{1000}}) {
    EXPECT_EQ(KindOf(t).type, 0) << t;
    EXPECT_EQ(TypeSlot(t), 0u) << t;
  }
}

TEST(ElementKinds, TableReferencesAndMarkers) {
  struct Case {
    int16_t type;
    ElementRef ref;
    bool plainText;
    int16_t markerFlag;
  };
  // A text reference does not imply plain text: the two on-arc types have the one without the
  // other. The marker flags are separate bits, 1, 2 and 4.
  const Case cases[] = {
      {kElLine, ElementRef::kNone, false, 0},           {kElRichLabel, ElementRef::kText, true, 0},
      {kElStrokeEngravingMulti, ElementRef::kText, true, 0},
      {kElTrueTypeOnArc, ElementRef::kText, false, 0},  {kElStrokeOnArc, ElementRef::kText, false, 0},
      {kElTechnology, ElementRef::kTechno, false, 0},   {kElAddTechnology, ElementRef::kAddTechno, false, 0},
      {kElPicture, ElementRef::kPicture, false, 0},     {kElWorkZeroPoint, ElementRef::kNone, false, 1},
      {kElReferencePoint, ElementRef::kNone, false, 2}, {kElUnclampPosition, ElementRef::kNone, false, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KindOf(c.type).ref, c.ref) << c.type;
    EXPECT_EQ(KindOf(c.type).plainText, c.plainText) << c.type;
    EXPECT_EQ(KindOf(c.type).markerFlag, c.markerFlag) << c.type;
  }
  // The cases above name only four of the eight text types; the total also catches one gained or
  // lost elsewhere in the table.
  int texts = 0;
  for (const ElementKind& k : ElementKinds()) texts += k.ref == ElementRef::kText ? 1 : 0;
  EXPECT_EQ(texts, 8);
  EXPECT_EQ(LoadResText(KindOf(kEl3DPolygon).titleId), "3D-Polygon");
}

}  // namespace
