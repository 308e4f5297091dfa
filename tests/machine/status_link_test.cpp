// The production-server status link against a real listener on 127.0.0.1:
// exact five-line frames, and a caller that never waits whatever the server
// does; a dropped message leaves the link ready for the next one.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "machine/link/status_link.h"
#include "machine/ui/status_link_socket.h"
#include "status_listener.h"

namespace {

std::unique_ptr<ProductionStatusLink> MakeLink(uint16_t port, const std::string& host = "127.0.0.1") {
  StatusLinkSettings s;
  s.on = true;
  s.host = host;
  s.port = port;
  s.computer = "WERKSTATT-3";
  return std::make_unique<ProductionStatusLink>(s, MakeQtStatusLinkSocket, [] { return "  teil.cad "; });
}

// Milliseconds a call takes.
template <class F>
int64_t Timed(F f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
}

TEST(StatusLinkFrames, FiveLinesEachEndedByCrLf) {
  EXPECT_EQ(BuildProductionStatusMessage(4, " Programm wiederholen? ", "PC1", " a.cnc "),
            "PC1\r\nWAIT\r\na.cnc\r\nProgramm wiederholen?\r\n%OK%\r\n");
  // RUN and the other plain words drop their text; a multi-line error keeps
  // one line; text goes out in Windows-1252.
  EXPECT_EQ(BuildProductionStatusMessage(3, "egal", "PC1", ""), "PC1\r\nRUN\r\n\r\n\r\n%OK%\r\n");
  EXPECT_EQ(BuildProductionStatusMessage(5, "Zeile 1\r\nZeile\t2", "PC1", ""),
            "PC1\r\nERROR\r\n\r\nZeile 1  Zeile 2\r\n%OK%\r\n");
  EXPECT_EQ(BuildProductionStatusMessage(5, "Maß", "PC1", ""), "PC1\r\nERROR\r\n\r\nMa\xDF\r\n%OK%\r\n");
  EXPECT_EQ(BuildProductionStatusMessage(7, "x", "PC1", ""), "");
}

TEST(StatusLinkServer, HelloAtStartAndByeAtExitArriveWhole) {
  StatusListener server(ListenerMode::kRead);
  auto link = MakeLink(server.Port());
  link->SendProductionServerStatus(kStatusLinkHello, "");
  link->SendProductionServerStatus(kStatusLinkError, "Fehler 35");
  link->CloseProductionServerLink();
  ASSERT_TRUE(server.WaitMessages(3, 2000));
  EXPECT_EQ(server.Messages(), (std::vector<std::string>{
                                   "WERKSTATT-3\r\nHELLO\r\nteil.cad\r\n\r\n%OK%\r\n",
                                   "WERKSTATT-3\r\nERROR\r\nteil.cad\r\nFehler 35\r\n%OK%\r\n",
                                   "WERKSTATT-3\r\nBYE\r\nteil.cad\r\n\r\n%OK%\r\n",
                               }));
  EXPECT_EQ(server.Accepted(), 1);  // the connection stays open between messages
}

// The link's end closes its connection, whichever way the link ends: the
// server sees the client close once the BYE is through, or once the link is
// gone with the program; until then the connection stayed open.
TEST(StatusLinkServer, TheLinksEndClosesItsConnection) {
  for (const bool byClose : {true, false}) {
    SCOPED_TRACE(byClose ? "closed at the program's exit" : "destroyed");
    StatusListener server(ListenerMode::kRead);
    auto link = MakeLink(server.Port());
    link->SendProductionServerStatus(kStatusLinkHello, "");
    ASSERT_TRUE(server.WaitMessages(1, 2000));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.ClosedByClient(), 0) << "the connection stays open between messages";
    if (byClose)
      link->CloseProductionServerLink();
    else
      link.reset();
    EXPECT_TRUE(server.WaitClosedByClient(1, 2000)) << "the connection is left open";
    EXPECT_EQ(server.Accepted(), 1);
  }
}

// The socket's own close ends the connection at once, while the socket is
// still there; a close with nothing connected, or a second one, is harmless.
TEST(StatusLinkSocketClose, EndsTheConnectionAndIsHarmlessWithNoneOpen) {
  StatusListener server(ListenerMode::kRead);
  std::unique_ptr<StatusLinkSocket> socket = MakeQtStatusLinkSocket();
  socket->Close();
  EXPECT_FALSE(socket->IsConnected());
  ASSERT_TRUE(socket->Connect("127.0.0.1", server.Port(), 2000, [] { return false; }));
  ASSERT_TRUE(socket->Send("PC1\r\nHELLO\r\n\r\n\r\n%OK%\r\n", 2000, [] { return false; }));
  ASSERT_TRUE(server.WaitMessages(1, 2000));
  socket->Close();
  EXPECT_FALSE(socket->IsConnected());
  EXPECT_TRUE(server.WaitClosedByClient(1, 2000)) << "the server still holds the connection";
  socket->Close();
  // Closed, it connects again for the next message.
  ASSERT_TRUE(socket->Connect("127.0.0.1", server.Port(), 2000, [] { return false; }));
  EXPECT_TRUE(socket->IsConnected());
  socket->Close();
  EXPECT_TRUE(server.WaitClosedByClient(2, 2000));
}

// A link whose socket could not be made drops every message, and its end
// (the program's exit, or the link going with it) closes nothing and stays
// quiet.
TEST(StatusLinkServer, WithoutASocketMessagesAreDroppedAndTheEndIsQuiet) {
  for (const bool byClose : {true, false}) {
    SCOPED_TRACE(byClose ? "closed at the program's exit" : "destroyed");
    StatusListener server(ListenerMode::kRead);
    StatusLinkSettings s;
    s.on = true;
    s.host = "127.0.0.1";
    s.port = server.Port();
    s.computer = "WERKSTATT-3";
    auto link = std::make_unique<ProductionStatusLink>(
        s, [] { return std::unique_ptr<StatusLinkSocket>(); }, [] { return "teil.cad"; });
    link->SendProductionServerStatus(kStatusLinkHello, "");
    ASSERT_TRUE(link->WaitIdle(2000));
    EXPECT_EQ(link->Dropped(), 1);
    if (byClose) {
      link->CloseProductionServerLink();
      EXPECT_EQ(link->Dropped(), 2) << "the BYE";
    }
    link.reset();
    EXPECT_EQ(server.Accepted(), 0);
  }
}

struct Trouble {
  const char* name;
  ListenerMode mode;
};

class StatusLinkTroubleTest : public ::testing::TestWithParam<Trouble> {};

TEST_P(StatusLinkTroubleTest, CallerReturnsAtOnceAndTheNextMessageGetsThrough) {
  StatusListener server(GetParam().mode);
  auto link = MakeLink(server.Port());
  EXPECT_LT(Timed([&] { link->SendProductionServerStatus(kStatusLinkManual, ""); }), 50);
  // The worker gives up within its bounds (connect 2 s, send 2 s).
  ASSERT_TRUE(link->WaitIdle(ProductionStatusLink::kConnectMs + ProductionStatusLink::kSendMs + 1000));
  if (GetParam().mode != ListenerMode::kCloseAtOnce) {
    EXPECT_EQ(link->Dropped(), 1);
  }
  server.SetMode(ListenerMode::kRead);
  // A server that closed at once is noticed by the next send, which connects again.
  link->SendProductionServerStatus(kStatusLinkRun, "");
  link->SendProductionServerStatus(kStatusLinkCompile, "");
  ASSERT_TRUE(link->WaitIdle(5000));
  const std::string compile = "WERKSTATT-3\r\nCOMPILE\r\nteil.cad\r\n\r\n%OK%\r\n";
  // The server reads what was sent; the last message is the last one sent.
  for (int i = 0; i < 400 && (server.Messages().empty() || server.Messages().back() != compile); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(server.Messages().empty());
  EXPECT_EQ(server.Messages().back(), compile);
  EXPECT_LT(Timed([&] { link->CloseProductionServerLink(); }), ProductionStatusLink::kCloseMs + 500);
}

INSTANTIATE_TEST_SUITE_P(Servers, StatusLinkTroubleTest,
                         ::testing::Values(Trouble{"ServerDown", ListenerMode::kDown},
                                           Trouble{"ClosesAtOnce", ListenerMode::kCloseAtOnce},
                                           Trouble{"NoAnswer", ListenerMode::kNoAnswer}),
                         [](const ::testing::TestParamInfo<Trouble>& info) { return std::string(info.param.name); });

// Switched off, or without a server or a computer name to give it, the link
// connects nowhere and sends nothing.
TEST(StatusLinkServer, OffWhenSwitchedOffOrWithoutAHostOrComputerName) {
  struct Row {
    const char* what;
    bool on;
    bool withHost, withComputer;
  };
  const Row rows[] = {
      {"switched off", false, true, true},
      {"no host name", true, false, true},
      {"no computer name", true, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StatusListener server(ListenerMode::kRead);
    StatusLinkSettings s;
    s.on = r.on;
    s.host = r.withHost ? "127.0.0.1" : "";
    s.port = server.Port();
    s.computer = r.withComputer ? "WERKSTATT-3" : "";
    ProductionStatusLink link(s, MakeQtStatusLinkSocket, [] { return "teil.cad"; });
    link.SendProductionServerStatus(kStatusLinkHello, "");
    link.SendProductionServerStatus(kStatusLinkError, "Fehler 35");
    link.CloseProductionServerLink();
    EXPECT_EQ(link.Delivered(), 0);
    EXPECT_FALSE(server.WaitMessages(1, 200));
    EXPECT_EQ(server.Accepted(), 0);
  }
  // The same settings with all three given reach the server.
  StatusListener server(ListenerMode::kRead);
  auto link = MakeLink(server.Port());
  link->SendProductionServerStatus(kStatusLinkHello, "");
  EXPECT_TRUE(server.WaitMessages(1, 3000));
}

}  // namespace
