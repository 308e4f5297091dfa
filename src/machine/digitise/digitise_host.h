// What digitising needs from the windows and the drawing above the machine
// area: the continue/save/cancel question, the lost-contour question, the
// drawing command it teaches into, the defaults of a new element and the
// repaint after new elements. Called on the machine thread; an
// implementation that shows a window blocks until it is answered. The app
// installs the window side; tests install recorders.
#pragma once
#include <cstdint>

#include "core/port.h"
#include "core/records/element_record.h"

class DigitiseHost {
 public:
  virtual ~DigitiseHost() = default;
  // frmSaveAbtast for kind 1 (sections) or 2 (points) with count points
  // measured: 0 continue, 1 save, 2 cancel.
  virtual int16_t AskContinueSaveCancel(int16_t kind, int32_t count);
  // frmAbtastKontur as the lost-contour question: true with the direction
  // to search in ("Fortsetzen"), false for "Abbrechen".
  virtual bool AskLostContourDirection(int16_t& direction);
  // Makes the drawing command active (1028 the polygon command).
  virtual void SetActiveCadFunction(int32_t id);
  // The element picked in the drawing (gSelectedElement), 0 when none.
  virtual int32_t SelectedElement();
  // Fills the drawing's values of a new element: layer, colour, line type
  // and width, section fields.
  virtual void FillNewElementDefaults(ElementRecord& e);
  // Paints the elements written since the last paint.
  virtual void PaintElementsFromIndex() {}
};
Port<DigitiseHost>& DigitiseHostPort();
DigitiseHost& DigitiseWindows();
