#include "machine/diagnostics/file_info_link.h"

#include <mutex>
#include <optional>

#include "machine/link/protocol.h"
#include "machine/manual/open_manual.h"
#include "machine/state.h"

namespace {

std::mutex gLastMutex;
std::optional<ZarnVersions> gLast;

}  // namespace

double ReadZarnControllerIdFigure() {
  double figure = 0;
  int16_t st = 0;
  SendZarnByte(ZarnCommand::kReadControllerId, st);
  uint8_t reply = 0;
  if (st == 0) ReceiveZarnByte(reply, st, 1);
  if (st == 0 && reply == kZarnAck) {
    SendZarnByte(kZarnSyn, st);
    std::array<uint8_t, 4> id{};
    size_t got = 0;
    while (st == 0 && got < id.size()) {
      int16_t byteStatus = 0;
      ReceiveZarnByte(id[got], byteStatus, 1);
      if (byteStatus != 0) break;
      ++got;
    }
    if (st == 0) SendZarnByte(kZarnAck, st);
    if (st == 0) ExpectZarnByte(kZarnEnq, st);
    if (st == 0 && got == id.size()) figure = ZarnIdFigure(id);
  } else if (st == 0 && reply == kZarnNak) {
    ExpectZarnByte(kZarnEnq, st);
  }
  int16_t closing = 0;
  SendZarnByte(kZarnCan, closing);
  return figure;
}

ZarnVersions RefreshZarnVersions() {
  // The port of the settings is closed and opened again, as for manual
  // control: until a handshake answers, no controller is connected, also
  // when the port does not open at all.
  gZarnConnected = 0;
  ConnectForManualControl();
  const bool answered = gZarnConnected != 0;
  const double figure = ReadZarnControllerIdFigure();
  const ZarnVersions v = answered ? CurrentZarnVersions(figure) : NoZarnController();
  std::lock_guard<std::mutex> lock(gLastMutex);
  gLast = v;
  return v;
}

ZarnVersions LastKnownZarnVersions() {
  std::lock_guard<std::mutex> lock(gLastMutex);
  return gLast ? *gLast : CurrentZarnVersions(0);
}
