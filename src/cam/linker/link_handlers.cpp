// The handler tables of the milling and the lathe link drivers.
#include "cam/linker/link_handlers.h"

#include "cam/linker/arc_texts.h"
#include "cam/linker/closed_figures.h"
#include "cam/linker/lathe_handlers.h"
#include "cam/linker/line_handler.h"
#include "cam/linker/points.h"
#include "cam/linker/polylines.h"
#include "cam/linker/state.h"
#include "cam/linker/text_handlers.h"
#include "core/techno_state.h"

namespace {

// Adapts the linker's element functions to one handler signature and arranges them in two constant
// tables indexed by element type. Both tables start from SharedHandlers and then add the types on
// which the drivers differ. The lathe's own handlers choose at call time: outside a turning
// technology they do the same as the milling handlers, inside one they call the turning functions.
// Errors travel through the error argument, separately from the returned Handled value.
constexpr int16_t kKindDrilling = 512;

// The point function also gets the chain's end position and search state from the call; Linked
// converts its result to a Handled value.
Handled LinkPointHandler(HandlerCall& c, int16_t& error) {
  return Linked(LinkPointElement(c.index, c.searchState, c.chainEndX, c.chainEndY, error));
}
// The line function returns no result, so this reports kLinked even when error has been set. A
// caller must check error as well; the same holds for the arc handler.
Handled LinkLineHandler(HandlerCall& c, int16_t& error) {
  LinkLineElement(c.index, c.entry, error);
  return Handled::kLinked;
}
Handled LinkCircleHandler(HandlerCall& c, int16_t& error) {
  return Linked(LinkCircleElement(c.index, c.searchState, error));
}
Handled LinkArcHandler(HandlerCall& c, int16_t& error) {
  LinkArcElement(c.index, c.entry, error);
  return Handled::kLinked;
}
Handled LinkRectangleHandler(HandlerCall& c, int16_t& error) { return Linked(LinkRectangleElement(c.index, error)); }
Handled LinkSlotHandler(HandlerCall& c, int16_t& error) {
  return Linked(LinkSlotElement(c.index, c.searchState, error));
}
Handled LinkEllipseHandler(HandlerCall& c, int16_t& error) { return Linked(LinkEllipseElement(c.index, error)); }
// Runs pass firstElement along with the index, unlike single elements such as rectangles.
Handled LinkPolygonHandler(HandlerCall& c, int16_t& error) {
  return Linked(LinkPolygonElement(c.index, c.firstElement, error));
}
Handled LinkCurveHandler(HandlerCall& c, int16_t& error) {
  return Linked(LinkCurveElement(c.index, c.firstElement, error));
}
Handled LinkPolygon3DHandler(HandlerCall& c, int16_t& error) {
  return Linked(LinkPolygon3DElement(c.index, c.firstElement, error));
}
Handled LinkInterpolation3DHandler(HandlerCall& c, int16_t& error) {
  return Linked(LinkInterpolation3DElement(c.index, c.firstElement, error));
}

Handled LinkRichTextHandler(HandlerCall& c, int16_t& error) { return Linked(LinkRichTextElement(c.index, error)); }
Handled LinkStrokeTextHandler(HandlerCall& c, int16_t& error) {
  return Linked(LinkStrokeTextElement(c.index, error));
}
Handled LinkStrokeTextMultiHandler(HandlerCall& c, int16_t& error) {
  return Linked(LinkStrokeTextMultiElement(c.index, error));
}
Handled LinkRtfArcTextHandler(HandlerCall& c, int16_t& error) {
  return Linked(LinkRtfArcTextElement(c.index, error));
}
Handled LinkStrokeArcTextHandler(HandlerCall& c, int16_t& error) {
  return Linked(LinkStrokeArcTextElement(c.index, error));
}

// In a turning technology lines, runs and arcs are turning moves; a line of
// a drilling technology is drilled.
bool TurningTechno() { return gPerElementLinkMode != 0; }
// True only when the kind at the current order position equals 512 exactly. A negative position
// becomes a huge size_t and fails the bound, so it counts as not drilling.
bool DrillingTechno() {
  const auto pos = static_cast<size_t>(gLinkOrderPos);
  return pos < gTechnoKindByOrder.size() && gTechnoKindByOrder[pos] == kKindDrilling;
}

// Three cases: with gPerElementLinkMode zero the plain line function runs; with it set, a drilling
// technology also takes the plain function but under its own contour state, and any other goes to
// the turning function.
Handled LatheLineHandler(HandlerCall& c, int16_t& error) {
  if (TurningTechno() && DrillingTechno()) {
    // Has to be set before the call so that it is in force while the line is linked; this handler
    // doesn't restore the earlier value.
    gContourState = kKindDrilling;
    LinkLineElement(c.index, c.entry, error);
  } else if (TurningTechno()) {
    LinkTurningLineElement(c.index, c.entry, error);
  } else {
    LinkLineElement(c.index, c.entry, error);
  }
  return Handled::kLinked;
}
// Without turning, the milling handler's own result is passed on, so it may differ from kLinked;
// the turning path reports kLinked regardless of error.
Handled LathePolygonHandler(HandlerCall& c, int16_t& error) {
  if (!TurningTechno()) return LinkPolygonHandler(c, error);
  LinkTurningPolygonElement(c.index, c.firstElement, error);
  return Handled::kLinked;
}
Handled LatheCurveHandler(HandlerCall& c, int16_t& error) {
  if (!TurningTechno()) return LinkCurveHandler(c, error);
  LinkTurningCurveElement(c.index, c.firstElement, error);
  return Handled::kLinked;
}
// The turning call needs c.entry just as the plain arc does, since a single arc is joined to the
// chain at one of its ends.
Handled LatheArcHandler(HandlerCall& c, int16_t& error) {
  if (!TurningTechno()) return LinkArcHandler(c, error);
  LinkTurningArcElement(c.index, c.entry, error);
  return Handled::kLinked;
}

// The types both drivers link alike.
constexpr LinkHandlerTable SharedHandlers() {
  // The empty initialiser makes each entry null, and types not assigned later stay null. An entry
  // added here reaches both drivers.
  LinkHandlerTable h{};
  h[kElRichEngraving] = &LinkRichTextHandler;
  h[kElStrokeEngraving] = &LinkStrokeTextHandler;
  h[kElStrokeEngravingMulti] = &LinkStrokeTextMultiHandler;
  h[kElTrueTypeOnArc] = &LinkRtfArcTextHandler;
  h[kElStrokeOnArc] = &LinkStrokeArcTextHandler;
  h[kElPoint] = &LinkPointHandler;
  h[kElCircle] = &LinkCircleHandler;
  h[kElRectangle] = &LinkRectangleHandler;
  h[kElSlot] = &LinkSlotHandler;
  h[kElEllipse] = &LinkEllipseHandler;
  return h;
}

// Freehand runs share the polygon handler, and both curve types share one handler, so a change to
// either function affects two types.
constexpr LinkHandlerTable BuildMillingHandlers() {
  LinkHandlerTable h = SharedHandlers();
  h[kElLine] = &LinkLineHandler;
  h[kElArc] = &LinkArcHandler;
  h[kElPolygon] = &LinkPolygonHandler;
  h[kElFreehand] = &LinkPolygonHandler;
  h[kElCurveInterpolation] = &LinkCurveHandler;
  h[kElCurveApproximation] = &LinkCurveHandler;
  h[kEl3DPolygon] = &LinkPolygon3DHandler;
  h[kEl3DInterpolation] = &LinkInterpolation3DHandler;
  return h;
}

// The polygon, freehand and curve types are paired as for milling, but through handlers that check
// the technology on each call. The table therefore needs no rebuilding when the mode changes.
constexpr LinkHandlerTable BuildLatheHandlers() {
  LinkHandlerTable h = SharedHandlers();
  h[kElLine] = &LatheLineHandler;
  h[kElArc] = &LatheArcHandler;
  h[kElPolygon] = &LathePolygonHandler;
  h[kElFreehand] = &LathePolygonHandler;
  h[kElCurveInterpolation] = &LatheCurveHandler;
  h[kElCurveApproximation] = &LatheCurveHandler;
  return h;
}

// Built at compile time, so a type number outside the table stops the build instead of writing
// past its end.
constexpr LinkHandlerTable kMillingHandlers = BuildMillingHandlers();
constexpr LinkHandlerTable kLatheHandlers = BuildLatheHandlers();

}  // namespace

// The reference is to a constant with static lifetime, so callers may keep it.
const LinkHandlerTable& MillingLinkHandlers() { return kMillingHandlers; }
const LinkHandlerTable& LatheLinkHandlers() { return kLatheHandlers; }
