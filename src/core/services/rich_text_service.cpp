// The port of the rich-text line operations, with the neutral stand-in that
// lays nothing out.
#include "core/services/rich_text_service.h"

#include "core/ports.h"

namespace {
UnlaidRichTextLines gUnlaid;
constinit Port<RichTextLines> gPort("RichTextLines", gUnlaid);
}  // namespace

Port<RichTextLines>& RichTextLinesPort() { return gPort; }
RichTextLines& RtfLines() { return gPort.Get(); }
