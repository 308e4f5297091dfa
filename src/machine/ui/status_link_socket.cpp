// QtStatusSocket behind the status link's socket interface.
#include "machine/ui/status_link_socket.h"

#include "core/paths_state.h"
#include "platform_qt/qt_status_socket.h"
#include "startup/state.h"

namespace {

// Adapts the Qt socket to the interface by plain forwarding: time limits, the cancelled check and
// results pass through unchanged. The socket is a member, so it lives exactly as long as the
// adapter.
class QtStatusLinkSocket final : public StatusLinkSocket {
 public:
  bool IsConnected() override { return socket_.IsConnected(); }
  bool Connect(const std::string& host, uint16_t port, int timeoutMs,
               const std::function<bool()>& cancelled) override {
    return socket_.Connect(host, port, timeoutMs, cancelled);
  }
  bool Send(const std::string& bytes, int timeoutMs, const std::function<bool()>& cancelled) override {
    return socket_.Send(bytes, timeoutMs, cancelled);
  }
  void Close() override { socket_.Close(); }

 private:
  QtStatusSocket socket_;
};

}  // namespace

// The caller owns the socket and sees only the interface.
std::unique_ptr<StatusLinkSocket> MakeQtStatusLinkSocket() { return std::make_unique<QtStatusLinkSocket>(); }

// The globals are read anew at each call, so a changed setting shows in the next result.
StatusLinkSettings CurrentStatusLinkSettings() {
  StatusLinkSettings s;
  // Any nonzero value counts as on, -1 included.
  s.on = gStatusLinkOn != 0;
  s.host = gStatusServerName;
  s.port = static_cast<uint16_t>(gStatusServerPort);
  s.computer = gComputerName;
  return s;
}
