// The value senders of the byte protocol: one write each, high byte first,
// and the one box of a lost line.
#include <cmath>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/protocol.h"
#include "machine/link/transport.h"
#include "machine/ports.h"
#include "machine/state.h"

namespace {

void SendBytes(const uint8_t* bytes, size_t count, int16_t& status) {
  int16_t st = 0;
  WriteZarnBytes(bytes, count, st);
  status = st == kZarnWriteOk ? 0 : kZarnSendFailed;
}


}  // namespace

void SendZarnByte(int32_t value, int16_t& status) {
  const uint8_t b = static_cast<uint8_t>(value & 0xFF);
  SendBytes(&b, 1, status);
  if (status == kZarnSendFailed) ShowZarnSendFailure();
}

void ShowZarnSendFailure() {
  if (gZarnLinkLossShown || !ZarnManualView().IsVisible()) return;
  // Marked before the box, which holds this thread until it is answered:
  // a stop that ends the wait sends its ESC without a second box.
  gZarnLinkLossShown = true;
  ZarnManualView().ShowMachineErrorBox(5, 0, LoadResText(texts::kCommunicationError));
}

void ShowZarnLinkFailure(int16_t status) {
  if (status == kZarnSendFailed) {
    ShowZarnSendFailure();
    return;
  }
  if (status != kZarnTimeout) return;
  // A controller that does not answer: the operator reads why once per loss
  // (the idle loop and the next job look for it again), and never as an end
  // switch.
  if (gZarnLinkLossShown || !ZarnManualView().IsVisible()) return;
  gZarnLinkLossShown = true;
  int16_t shown = status;
  ZarnErrorReporter().ReportControllerError(shown);
}

void ReportZarnJobError(int16_t status) {
  if (status == kZarnSendFailed || status == kZarnTimeout) {
    ShowZarnLinkFailure(status);
    return;
  }
  // Whatever the job met after its line went (bytes that made no answer, a
  // protocol it could not follow) is that loss, which has had its box.
  if (gZarnLinkLossShown && gZarnConnected == 0) return;
  if (status != 0) ZarnErrorReporter().ReportControllerError(status);
}

void SendZarnInt16(int16_t value, int16_t& status) {
  const uint16_t v = static_cast<uint16_t>(value);
  const uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  SendBytes(b, 2, status);
}

void SendZarnUInt16(int32_t value, int16_t& status) {
  const uint16_t v = static_cast<uint16_t>(value);
  const uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  SendBytes(b, 2, status);
}

void SendZarnSpeed(int32_t value, int16_t& status) {
  if (ZarnIsNewest())
    SendZarnUInt16(value, status);
  else
    SendZarnByte(value, status);
}

void SendZarnInt24(int32_t value, int16_t& status) {
  const uint32_t v = static_cast<uint32_t>(value) & 0xFFFFFF;
  const uint8_t b[3] = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v)};
  SendBytes(b, 3, status);
}

void SendZarnUInt32(double value, int16_t& status) {
  // Rounded first, so a remainder that rounds up carries into the higher bytes.
  constexpr double kWrap = 4294967296.0;
  double v = std::fmod(std::nearbyint(value), kWrap);
  if (v < 0) v += kWrap;
  const uint32_t u = static_cast<uint32_t>(static_cast<uint64_t>(v) & 0xFFFFFFFFu);
  const uint8_t b[4] = {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
                        static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
  SendBytes(b, 4, status);
}
