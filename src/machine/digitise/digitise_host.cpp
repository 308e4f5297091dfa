// The neutral digitising host: cancels every question, activates and
// paints nothing.
#include "machine/digitise/digitise_host.h"

namespace {
// Declared before the port, which is constructed with it.
DigitiseHost gNeutralHost;
constinit Port<DigitiseHost> gHostPort("DigitiseHost", gNeutralHost);
}  // namespace

// 2 is the cancel answer, so a kind that asks without an installed window does not carry on
// measuring.
int16_t DigitiseHost::AskContinueSaveCancel(int16_t, int32_t) { return 2; }
bool DigitiseHost::AskLostContourDirection(int16_t&) { return false; }
void DigitiseHost::SetActiveCadFunction(int32_t) {}
int32_t DigitiseHost::SelectedElement() { return 0; }
// Sets the layer only; other fields keep the caller's values.
void DigitiseHost::FillNewElementDefaults(ElementRecord& e) { e.layer = 1; }

Port<DigitiseHost>& DigitiseHostPort() { return gHostPort; }
DigitiseHost& DigitiseWindows() { return gHostPort.Get(); }
