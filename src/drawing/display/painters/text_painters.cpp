// The port of the text subsystem's painters.
#include "drawing/display/painters/text_painters.h"

#include "drawing/ports.h"

namespace {

TextPainters gNeutralTextPainters;
constinit Port<TextPainters> gPort("TextPainters", gNeutralTextPainters);

}  // namespace

Port<TextPainters>& TextPaintersPort() { return gPort; }

TextPainters& TextPaintersInForce() { return gPort.Get(); }
