// The neutral answers of the run's host: nothing shown, nothing printed,
// the check value cancelled.
#include "machine/run/run_host.h"

namespace {

// Lets a program run go on with no window above it: reads give zero, false or an empty answer, and
// the rest do nothing. This base object is handed to the port, and callers reach the current host
// through the accessors at the end.
ZarnRunHost gNeutralRunHost;
constinit Port<ZarnRunHost> gRunHostPort("ZarnRunHost", gNeutralRunHost);

}  // namespace

void ZarnRunHost::ColourCncLine(int32_t, int16_t) {}
void ZarnRunHost::ResetCncColours() {}
int32_t ZarnRunHost::CncCaret() { return 0; }
void ZarnRunHost::SetCncCaret(int32_t) {}
void ZarnRunHost::HighlightCncEditorRange(int32_t, int32_t) {}
void ZarnRunHost::UnhighlightCncEditorRange(int32_t, int32_t) {}
bool ZarnRunHost::CncEditorLineRange(int32_t, int32_t&, int32_t&) { return false; }
// Clearing err keeps a value left in the caller's variable from reading as a failed repaint.
void ZarnRunHost::PaintElement(int32_t, int16_t, int16_t& err) { err = 0; }
void ZarnRunHost::PrintRunProtocol(const std::string&) {}
bool ZarnRunHost::AskText(const std::string&, const std::string&, std::string& answer) {
  answer.clear();
  return false;
}

Port<ZarnRunHost>& ZarnRunHostPort() { return gRunHostPort; }
ZarnRunHost& ZarnRun() { return gRunHostPort.Get(); }
