// Writing the element handlers' records.
#include "cam/linker/handler_records.h"

#include "cam/linker/link_io.h"
#include "cam/linker/state.h"

// Writes a handler's record and fills its header from the link state. NextHandlerRecord advances
// the index first and, unless that fails, leaves the writing to HandlerRecordHere, which sets the
// feed fields only on request.
int16_t ToolRadiusWord16() { return static_cast<int16_t>(gLinkToolRadius & 0xFFFF); }

ProgramRecord* HandlerRecordHere(int16_t code, bool feed, int16_t& error) {
  ProgramRecord* rec = WriteLinkRecordAt(gProgramRecordIndex, code, error);
  if (rec == nullptr) return nullptr;
  rec->param5 = ToolRadiusWord16();
  if (feed) {
    rec->param1 = gLinkFeedCode;
    rec->feed = gLinkFeed;
  }
  return rec;
}

ProgramRecord* NextHandlerRecord(int16_t code, bool feed, int16_t& error) {
  AdvanceProgramRecordIndex(error);
  if (error != 0) return nullptr;
  return HandlerRecordHere(code, feed, error);
}
