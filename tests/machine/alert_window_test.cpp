// The emergency-stop alert window against the peer on a pseudo-terminal: the
// hold until the switch answers ENQ, the status messages at a listener on
// 127.0.0.1, the reconnect; and a controller that falls silent or answers
// out of place, which leaves the alert up until the operator gives the link
// up. The service switch's window sets the switch from its box on OK only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <cstdio>

#include "core/services/error_report.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "link_fixture.h"
#include "machine/spool/spool_state.h"
#include "window_wait.h"
#include "machine/link/connection.h"
#include "machine/link/protocol.h"
#include "machine/link/status_link.h"
#include "machine/machine_thread.h"
#include "machine/state.h"
#include "machine/ui/frm_alert.h"
#include "machine/ui/frm_service_functions.h"
#include "machine/ui/status_link_socket.h"
#include "status_listener.h"

namespace {

constexpr int32_t kIntermediate = 0x0E17;

template <class F>
bool Until(F done) {
  return ServeUntil(done, 8000);
}

// The lines of a status message: computer, word, file, text, end mark.
std::vector<std::string> Lines(const std::string& m) {
  std::vector<std::string> lines;
  size_t a = 0;
  for (size_t b; (b = m.find("\r\n", a)) != std::string::npos; a = b + 2) lines.push_back(m.substr(a, b - a));
  return lines;
}

class AlertWindowTest : public ::testing::Test {
 protected:
  AlertWindowTest() : bench(LinkWire::kPty) {
    PeerConfig c;
    c.flags = kIntermediate;
    bench.Start(c);
    bench.Assume(kIntermediate);
    gZarnConnected = -1;
    InstallZarnAlertView(&alert);
    StatusLinkSettings s;
    s.on = true;
    s.host = "127.0.0.1";
    s.port = server.Port();
    s.computer = "WERKSTATT";
    link = std::make_unique<ProductionStatusLink>(s, MakeQtStatusLinkSocket, [] { return "teil.cad"; });
    SetProductionServerSender([this](int16_t kind, const std::string& text) {
      link->SendProductionServerStatus(kind, text);
    });
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
  }
  ~AlertWindowTest() override {
    machine.reset();
    SetProductionServerSender(nullptr);
    InstallZarnAlertView(&bench.alert);
  }
  // The alert as the link shows it, from a job on the machine thread.
  void ShowAlert() {
    ASSERT_EQ(machine->StartJob([this] {
      int16_t st = 0;
      ShowZarnEmergencyStopAlert(st);
      done = true;
      return st;
    }), 0);
  }
  // (word, text) of each message the listener got.
  std::vector<std::pair<std::string, std::string>> Messages() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& m : server.Messages()) {
      const auto lines = Lines(m);
      // The server gets the texts in the Windows code page.
      const std::string text = lines.size() > 3 ? lines[3] : "";
      out.emplace_back(lines.size() > 1 ? lines[1] : "", QString::fromLatin1(text.c_str()).toStdString());
    }
    return out;
  }
  size_t Count(const std::string& transcriptByte) {
    const std::string t = bench.peer.Transcript();
    size_t n = 0;
    for (size_t p = 0; (p = t.find(transcriptByte, p)) != std::string::npos; ++p) ++n;
    return n;
  }

  LinkBench bench;
  StatusListener server{ListenerMode::kRead};
  std::unique_ptr<ProductionStatusLink> link;
  frmAlert alert;
  std::unique_ptr<ZarnMachineThread> machine;
  std::atomic<bool> done{false};
};

// The switch answers each ENQ while it is pressed (6; inside a spooled run
// also 24) and 5 once it is released: the polls hold exactly that long,
// then the reconnect's handshake follows.
TEST_F(AlertWindowTest, HoldsUntilTheSwitchIsReleasedThenReconnects) {
  struct Case {
    const char* name;
    uint8_t held;
    bool spooling;
  };
  for (const Case& k : {Case{"held with ACK", 6, false}, Case{"held with CAN in a spooled run", 24, true}}) {
    SCOPED_TRACE(k.name);
    bench.peer.WaitIdle();
    bench.peer.ClearLogs();
    done = false;
    gZarnConnected = -1;
    const size_t before = server.Messages().size();
    gSpoolStreamOpen = k.spooling ? 1 : 0;
    // Pressed until the shown alert has been looked at: a hold of a few
    // polls could end before a slow window thread has shown it.
    bench.peer.PressEmergencyStopAnswering(k.held, 1 << 30, 5);
    ShowAlert();
    ASSERT_TRUE(Until([&] { return alert.isVisible(); }));
    EXPECT_EQ(alert.windowTitle().toStdString(), LoadResText(texts::kAttentionCaps));
    EXPECT_EQ(alert.lblAlert->text().toStdString(),
              "\n" + LoadResText(texts::kEmergencyStopPressed) + "\n" + LoadResText(texts::kWaitingForSwitchOn));
    EXPECT_TRUE(alert.isModal());
    alert.close();  // the frame cannot end the hold
    EXPECT_TRUE(alert.isVisible());
    char held[16];
    std::snprintf(held, sizeof held, "H> 05\nC> %02X\n", k.held);
    const std::string heldPoll = held;
    ASSERT_TRUE(Until([&] { return bench.peer.Transcript().find(heldPoll) != std::string::npos; }));
    bench.peer.PressEmergencyStopAnswering(k.held, 0, 5);  // released
    ASSERT_TRUE(Until([&] { return done.load() && !alert.isVisible(); }));
    gSpoolStreamOpen = 0;
    ASSERT_TRUE(server.WaitMessages(before + 2, 3000));
    const auto all = Messages();
    const std::vector<std::pair<std::string, std::string>> got(all.begin() + static_cast<std::ptrdiff_t>(before),
                                                               all.end());
    const std::vector<std::pair<std::string, std::string>> want{{"ERROR", LoadResText(texts::kEmergencyStopPressed)},
                                                                {"MANUAL", ""}};
    EXPECT_EQ(got, want);
    EXPECT_FALSE(alert.lblNoAnswer->isVisibleTo(&alert));
    // ENQs held while pressed, one released, then the handshake of the
    // reconnect.
    const std::string released = "H> 05\nC> 05\nH> 11\n";
    const std::string t = bench.peer.Transcript();
    size_t at = 0, polls = 0;
    for (; t.compare(at, heldPoll.size(), heldPoll) == 0; at += heldPoll.size()) ++polls;
    EXPECT_GE(polls, 1u) << t;
    EXPECT_EQ(t.substr(at, released.size()), released) << t;
    EXPECT_EQ(gZarnConnected, -1);
    EXPECT_EQ(gZarnAbortRequested, -1);
  }
}

// A line that goes quiet or answers out of place is never taken for a
// released switch: the alert stays, says so, reconnects nothing, and ends
// only when the operator gives the link up.
TEST_F(AlertWindowTest, SilenceOrAStrayByteKeepsTheHoldUntilTheOperatorDisconnects) {
  struct Case {
    const char* name;
    int afterwards;
  };
  for (const Case& k : {Case{"silence", -1}, Case{"stray byte", 0x41}, Case{"CAN outside a spooled run", 24}}) {
    SCOPED_TRACE(k.name);
    bench.peer.ClearLogs();
    done = false;
    gZarnConnected = -1;
    const size_t before = server.Messages().size();
    bench.peer.PressEmergencyStop(2, k.afterwards);
    ShowAlert();
    ASSERT_TRUE(Until([&] { return alert.lblNoAnswer->isVisible() && alert.cmdDisconnect->isVisible(); }));
    EXPECT_EQ(alert.lblNoAnswer->text().toStdString(), LoadResText(texts::kZarnNoAnswer));
    EXPECT_FALSE(done.load());
    alert.cmdDisconnect->click();
    ASSERT_TRUE(Until([&] { return done.load() && !alert.isVisible(); }));
    ASSERT_TRUE(server.WaitMessages(before + 2, 3000));
    const auto all = Messages();
    const std::vector<std::pair<std::string, std::string>> got(all.begin() + before, all.end());
    const std::vector<std::pair<std::string, std::string>> want{{"ERROR", LoadResText(texts::kEmergencyStopPressed)},
                                                                 {"ERROR", LoadResText(texts::kZarnNoAnswer)}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(Count("H> 11"), 0u) << bench.peer.Transcript();
    EXPECT_EQ(gZarnConnected, 0);
    bench.peer.PressEmergencyStop(0);
  }
}

// Answers that come back after a silence end the warning, and the release
// then reconnects as usual.
TEST_F(AlertWindowTest, AnswersAfterASilenceEndTheWarning) {
  bench.peer.PressEmergencyStop(0, -1);
  ShowAlert();
  ASSERT_TRUE(Until([&] { return alert.lblNoAnswer->isVisible(); }));
  bench.peer.PressEmergencyStop(3);
  ASSERT_TRUE(Until([&] { return done.load() && !alert.isVisible(); }));
  EXPECT_FALSE(alert.lblNoAnswer->isVisibleTo(&alert));
  ASSERT_TRUE(server.WaitMessages(2, 3000));
  EXPECT_EQ(Messages().back().first, "MANUAL");
  EXPECT_NE(bench.peer.Transcript().find("H> 11"), std::string::npos);
}

TEST(ServiceSwitchWindow, OkSetsTheSwitchFromTheBoxTheFrameLeavesIt) {
  struct Case {
    const char* name;
    int16_t before;
    bool tick;
    bool ok;
    int16_t after;
  };
  for (const Case& k : {Case{"ticked and OK", 0, true, true, -1}, Case{"unticked OK turns it off", -1, false, true, 0},
                        Case{"closed by its frame", -1, false, false, -1},
                        Case{"ticked, closed by its frame", 0, true, false, 0}}) {
    SCOPED_TRACE(k.name);
    gZarnAlwaysOpenManual = k.before;
    int applied = -2;
    auto* w = new frmServiceFunctions([&](bool on) { applied = on ? 1 : 0; });
    w->show();
    EXPECT_FALSE(w->chkHandsteuerung->isChecked());  // always opens unticked
    w->chkHandsteuerung->setChecked(k.tick);
    if (k.ok)
      w->cmdClose->click();
    else
      w->close();
    EXPECT_EQ(gZarnAlwaysOpenManual, k.after);
    EXPECT_EQ(applied, k.ok ? (k.tick ? 1 : 0) : -2);
    QApplication::processEvents();
  }
  gZarnAlwaysOpenManual = 0;
}

}  // namespace
