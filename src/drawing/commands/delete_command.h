// "LÖSCHEN" (1007): deleting by pick or by window. Deleting never frees a
// store slot: a record is flagged deleted (1, since the undo point), so one
// undo brings back what one pick or window took; what a deletion takes is the
// element's whole part: an inserted symbol, a run, a contour, a model section
// with its contents, a plastic zone with its sections. Texts, technology
// markers and additional technologies carry the release mark, so the next
// undo point frees their table slot.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

// A click of the command: the first takes the picked element (gSelectedElement)
// or, with nothing picked, the window's first corner; the second the window's
// second corner. The command stays active.
void RunDeleteCommandStep();

// Deletes the element gSelectedElement (gSurfSchnittSelectedElement while the
// section window is open) with its whole part, then repaints that window.
void DeletePickedElement();
// Deletes what the window spanned by the two corners catches (bounds
// included, either order); a window without area deletes nothing.
void DeleteElementsInWindow(const int32_t& x1, const int32_t& y1, const int32_t& x2, const int32_t& y2);
// The inserted symbol, or the run, holding the element at index, not beyond
// last; index comes back as the last record reached.
void DeleteSymbolRun(int32_t& index, const int32_t& last);
void DeleteEntityRun(int32_t& index, const int32_t& last);
// The contents of one model section, then the sections after it numbered one lower.
void DeleteSectionContents(int16_t section);

// The surface model's part of a deletion: a plastic zone's sections with
// their contents, and one zone section's contents. The plain implementation
// below works on the element store; the surface model may put its own in.
class ZoneDeletions {
 public:
  virtual ~ZoneDeletions() = default;
  // Every live zone section (type 34) with the zone id of `zone`, each with
  // its contents.
  virtual void DeletePlasticZoneSections(const ElementRecord& zone);
  // Every live record with the zone id and the section index of `section`,
  // rectangular zones excepted.
  virtual void DeleteZoneSectionElements(const ElementRecord& section);
};

// The implementation in force (installed through ZoneDeletionsPort(), drawing/ports.h).
ZoneDeletions& ZoneDeletionsInForce();
