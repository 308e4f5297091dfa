// The file and version information against the controller peer on a
// pseudo-terminal: the id read (223) on each of its branches, the full
// reconnect before it, and the page as it opens over its owner: refreshed,
// not refreshed while the link is held, and after a failed reconnect.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "link_fixture.h"
#include "window_wait.h"
#include "machine/diagnostics/file_info_link.h"
#include "machine/link/connection.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_state.h"
#include "machine/state.h"
#include "machine/ui/frm_file_info.h"

namespace {

// Runs the real link code over a pseudo-terminal against a scripted controller and compares the
// bytes on the wire with the versions that come out. The first tests call the id read and the
// refresh directly. The window tests go through OpenFileInfoWindow, which has the machine thread
// refresh the versions before the page shows, so they must serve events until it is visible.
// Versions live in process-wide globals that outlast a window, which is why tests set or refresh
// them before relying on them.
constexpr int32_t kNewest = 0x3E83;
// H is the host and C the controller, in hex, and successive bytes from one side share a line. DF
// is command 223, acknowledged by 06; 16 asks for the four id bytes, the host confirms with 06,
// the controller ends with 05 and the host closes with 18.
constexpr const char* kIdExchange = "H> DF\nC> 06\nH> 16\nC> 00 01 07 40\nH> 06\nC> 05\nH> 18\n";

// The count is separate from the bytes so that a reply can break off early: four bytes with a
// count of 3 send just the first three.
PeerIdReply Reply(PeerIdReply::Kind kind, std::vector<uint8_t> bytes = {0x00, 0x01, 0x07, 0x40}, size_t count = 4) {
  PeerIdReply r;
  r.kind = kind;
  r.bytes = std::move(bytes);
  r.count = count;
  return r;
}

// A newest controller: interface 5.12, master 11.4, hardware 2.0, an XYZ
// slave 11.1 and a C-axis slave 11.2.
PeerConfig NewestPeer() {
  PeerConfig c;
  c.versionA = 5;
  c.versionB = 12;
  c.flags = kNewest;
  // Two bytes each for master and hardware, then eight slave pairs with the major version first.
  // The pair 11, 0x12 becomes the word 0x120B. A pair of 255, 0 stands for an empty slot and must
  // arrive as 0, not as version 255.
  c.info = {11, 4, 2, 0, 11, 0x01, 11, 0x12, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0};
  return c;
}

// The serial port of the settings is the bench's pseudo-terminal.
struct PortIsThePty {
  // The link code finds its device through this variable, so the object must exist before anything
  // connects.
  explicit PortIsThePty(LinkBench& bench) { setenv("ZARN_SERIAL_DEVICE", bench.pty->SlavePath().c_str(), 1); }
  // The environment belongs to the whole process; without this, a later test would try to open a
  // terminal that is gone. It also clears the unusable path that one test sets in between.
  ~PortIsThePty() { unsetenv("ZARN_SERIAL_DEVICE"); }
};

bool EndsWith(const std::string& s, const std::string& tail) {
  // The length is checked first because the unsigned subtraction would wrap for a shorter text and
  // make compare throw.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ControllerIdReadTest, EachReplyShapeAgainstThePeer) {
  struct Case {
    const char* name;
    PeerIdReply reply;
    double figure;
    const char* transcript;
  };
  // An unknown id and a failed read both give 0, so the transcript is what tells the cases apart.
  // A reply of three bytes is still confirmed with 06 but not turned into a figure. After a
  // refusal, silence or a stray byte the host skips the request 16 and goes straight to the
  // closing 18, which ends each of these exchanges.
  const Case cases[] = {
      {"id 0x740", Reply(PeerIdReply::kAck), 128, kIdExchange},
      {"id 0x540, first byte above 0x7F", Reply(PeerIdReply::kAck, {0x80, 0x00, 0x05, 0x40}), 64,
       "H> DF\nC> 06\nH> 16\nC> 80 00 05 40\nH> 06\nC> 05\nH> 18\n"},
      {"id 0x541", Reply(PeerIdReply::kAck, {0x00, 0x00, 0x05, 0x41}), 0,
       "H> DF\nC> 06\nH> 16\nC> 00 00 05 41\nH> 06\nC> 05\nH> 18\n"},
      {"three bytes only", Reply(PeerIdReply::kAck, {0x00, 0x01, 0x07, 0x40}, 3), 0,
       "H> DF\nC> 06\nH> 16\nC> 00 01 07\nH> 06\nC> 05\nH> 18\n"},
      {"no id byte", Reply(PeerIdReply::kAck, {}, 0), 0, "H> DF\nC> 06\nH> 16 06\nC> 05\nH> 18\n"},
      {"refused", Reply(PeerIdReply::kNak), 0, "H> DF\nC> 15 05\nH> 18\n"},
      {"silent", Reply(PeerIdReply::kSilent), 0, "H> DF 18\n"},
      {"stray byte", Reply(PeerIdReply::kStray), 0, "H> DF\nC> 33\nH> 18\n"},
  };
  // One bench serves all the cases, so an exchange that was not closed properly would disturb the
  // next one. No handshake takes place here, and the transcripts start directly with DF.
  LinkBench bench(LinkWire::kPty);
  bench.Start(NewestPeer());
  bench.Assume(kNewest);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bench.peer.ClearLogs();
    bench.peer.SetIdReply(c.reply);
    EXPECT_EQ(ReadZarnControllerIdFigure(), c.figure);
    // The host's last act is to send 18, so the read can return before the peer has logged it.
    bench.peer.WaitIdle();
    EXPECT_EQ(bench.peer.Transcript(), c.transcript);
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    // The peer took the closing CAN as the end of the exchange.
    const std::vector<PeerCommand> commands = bench.peer.Commands();
    // Stops here on an empty log, since back() needs at least one element.
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().command, 24);
  }
}

TEST(FileInfoRefreshTest, ReconnectsThenReadsTheId) {
  struct Case {
    const char* name;
    PeerConfig config;
    PeerIdReply reply;
    int16_t code;
    int32_t flags;
    double figure;
    const char* transcriptEnd;
  };
  // Major times 100 plus minor gives the code: 2 and 10 become 210, and the newest peer's 5 and 12
  // become 512.
  PeerConfig older;
  older.versionA = 2;
  older.versionB = 10;
  older.flags = 0x0E17;
  // A refused or silent id leaves the rest of the versions valid and sets just the figure to 0.
  // The id is requested from the older controller as well, which is why its transcript also ends
  // in DF 18.
  const Case cases[] = {
      {"newest", NewestPeer(), Reply(PeerIdReply::kAck), 512, kNewest, 128, kIdExchange},
      {"newest, id refused", NewestPeer(), Reply(PeerIdReply::kNak), 512, kNewest, 0, "H> DF\nC> 15 05\nH> 18\n"},
      {"older", older, Reply(PeerIdReply::kSilent), 210, 0x0E17, 0, "C> 05\nH> DF 18\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh bench per case, because the full reconnect is under test and must start from an
    // unused peer.
    LinkBench bench(LinkWire::kPty);
    bench.Start(c.config);
    bench.peer.SetIdReply(c.reply);
    PortIsThePty port(bench);
    const ZarnVersions v = RefreshZarnVersions();
    bench.peer.WaitIdle();
    EXPECT_EQ(v.versionCode, c.code);
    EXPECT_EQ(v.featureFlags, c.flags);
    EXPECT_EQ(v.idFigure, c.figure);
    const std::string t = bench.peer.Transcript();
    EXPECT_EQ(t.rfind("H> 11\nC> 06 05\n", 0), 0u) << t;  // the handshake first, at the fast speed
    EXPECT_TRUE(EndsWith(t, c.transcriptEnd)) << t;
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    // The board versions are compared for the newest peer alone; the older configuration sets no
    // info bytes.
    if (c.flags == kNewest) {
      EXPECT_EQ(v.interfaceMajor, 5);
      EXPECT_EQ(v.master, (std::array<uint8_t, 2>{11, 4}));
      EXPECT_EQ(v.hardware, (std::array<uint8_t, 2>{2, 0}));
      EXPECT_EQ(v.slaves[0], 0x010B);
      EXPECT_EQ(v.slaves[1], 0x120B);
      EXPECT_EQ(v.slaves[2], 0);
    }
  }
}

TEST(FileInfoRefreshTest, FailedReconnectShowsNoControllerNeverTheLastOne) {
  LinkBench bench(LinkWire::kPty);
  PeerConfig c = NewestPeer();
  // The peer answers no DC1, so both connection attempts fail while the port itself opens.
  c.answeredHandshakes = 0;
  bench.Start(c);
  PortIsThePty port(bench);
  bench.peer.SetIdReply(Reply(PeerIdReply::kSilent));
  // What an earlier controller left.
  gZarnConnected = -1;
  gZarnVersionCode = 512;
  gZarnFeatureFlags = kNewest;
  gZarnMasterVersion = {11, 4};
  const ZarnVersions v = RefreshZarnVersions();
  bench.peer.WaitIdle();
  // These flags use -1 for true and 0 for false.
  EXPECT_EQ(gZarnConnected, 0);
  EXPECT_EQ(v.versionCode, -1);
  EXPECT_EQ(v.featureFlags, 0);
  EXPECT_EQ(v.master, (std::array<uint8_t, 2>{}));
  EXPECT_EQ(ControllerVersionTexts(v).columns.values, "\n\n Unbekannt");
  // DC1 at both speeds, then the id read all the same.
  const std::string t = bench.peer.Transcript();
  EXPECT_EQ(t, "H> 11 11 DF 18\n");
  // The failure also replaces what a later page would show without a refresh, so the earlier
  // controller cannot reappear there.
  EXPECT_EQ(LastKnownZarnVersions().versionCode, -1);

  // A port that does not open at all is no controller either.
  bench.peer.ClearLogs();
  // Set again because the first refresh has already cleared them; otherwise the check for -1 would
  // pass without the second refresh doing anything.
  gZarnConnected = -1;
  gZarnVersionCode = 512;
  gZarnFeatureFlags = kNewest;
  setenv("ZARN_SERIAL_DEVICE", "/nonexistent/tty-zarn", 1);
  EXPECT_EQ(RefreshZarnVersions().versionCode, -1);
  EXPECT_EQ(gZarnConnected, 0);
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

// The page over an owner, opened as the main window opens it.
class FileInfoWindowTest : public ::testing::Test {
 protected:
  FileInfoWindowTest() : bench(LinkWire::kPty) {
    // These globals survive from test to test. Manual control must be closed, or the page would
    // open without a refresh.
    gManualControlOpen = 0;
    gMachiningTimeTotal = 3725;
    bench.Start(NewestPeer());
    port = std::make_unique<PortIsThePty>(bench);
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
    owner = std::make_unique<QWidget>();
    page.file.mode = 1;
    page.file.formatVersion = 350;
    page.file.elementCount = 5;
    page.file.creator = "Anna";
    // Counts how often the page reports its closing; the callback refers to the fixture, so no
    // page may outlive it.
    page.onUnload = [this] { ++unloads; };
  }
  ~FileInfoWindowTest() override {
    // Work on the machine thread has to finish before the page, the owner and the devices it may
    // use are taken down.
    machine->WaitUntilIdle(5000);
    // A test that stopped at a failed ASSERT leaves its page open. It is deleted here, while the
    // owner and the page data still exist.
    if (frmFileInfo* w = Page()) delete w;
    gManualControlOpen = 0;
    gMachiningTimeTotal = 0;
  }
  frmFileInfo* Page() { return owner->findChild<frmFileInfo*>(); }
  // The page is not there when the opening call returns, since the refresh comes first. If it does
  // not show within the limit this may return null, hence the ASSERT_NE in callers.
  frmFileInfo* Open() {
    OpenFileInfoWindow(*machine, page, owner.get());
    EXPECT_TRUE(ServeUntil([&] { return Page() != nullptr && Page()->isVisible(); }, 8000));
    return Page();
  }
  void CloseWithOk(frmFileInfo* w) {
    // A QPointer turns null when its object is destroyed, so the deletion can be observed without
    // touching a dangling pointer. The window passed in must not be null.
    QPointer<frmFileInfo> gone(w);
    w->Command1->click();
    // The page deletes itself once closed (outside a running loop the
    // deferred delete needs a push).
    EXPECT_TRUE(ServeUntil(
        [&] {
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          return gone.isNull();
        },
        2000));
  }
  static std::string Str(const QString& s) { return s.toStdString(); }

  // Members are destroyed in reverse order, so the machine thread goes before the bench whose
  // devices it refers to, and the port variable is cleared while the bench still exists.
  LinkBench bench;
  std::unique_ptr<PortIsThePty> port;
  std::unique_ptr<ZarnMachineThread> machine;
  std::unique_ptr<QWidget> owner;
  FileInfoPage page;
  int unloads = 0;
};

TEST_F(FileInfoWindowTest, RefreshedPageShowsTheFileAndTheNewestController) {
  frmFileInfo* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isModal());
  EXPECT_EQ(Str(w->windowTitle()), "talvo75 Datei-Info");
  EXPECT_EQ(Str(w->Frame2->title()), "Software Version");
  // Five elements with none deleted show as 4, and the dates left unset keep their empty lines.
  EXPECT_EQ(Str(w->Label3[1]->text()), "\n3.50 Win 95\n4\n\nAnna\n\n\n\n\n\n");
  EXPECT_EQ(Str(w->Label7->text()), "2.31.11.4");
  EXPECT_EQ(Str(w->Label2->text()), "\nBearbeitungsstunden:\n       1 Std  2 Min  5 Sek  ");
  EXPECT_EQ(Str(w->Label1[1]->text()),
            "\n\n5.00\n11.4   (2.0) (128)\n11.1  ( XYZ-Achsen-Slave ) \n11.2  ( C-Achsen-Slave ) \n\n\n\n\n\n\n");
  EXPECT_EQ(Str(w->Label4->text()), "Firmware-Version O.K.!");
  EXPECT_EQ(frmFileInfo::ColourOf(w->Label4), LabelColour::kGreen);
  EXPECT_EQ(Str(w->Label5->text()), "talvo75-Version und Firmware-Version stimmen überein!");
  EXPECT_EQ(frmFileInfo::ColourOf(w->Label5), LabelColour::kGreen);
  EXPECT_FALSE(w->List1->isVisible());
  // The id exchange in the log proves that the page was filled from the link and not from stored
  // globals.
  EXPECT_NE(bench.peer.Transcript().find(kIdExchange), std::string::npos);
  // A second opening while the page shows is ignored.
  OpenFileInfoWindow(*machine, page, owner.get());
  EXPECT_EQ(owner->findChildren<frmFileInfo*>().size(), 1u);
  CloseWithOk(w);
  EXPECT_EQ(unloads, 1);
}

// Every label, frame and button at its place of the form: twips (left, top,
// width, height) at 15 to the pixel, inside its frame; no label left at the
// corner of its frame.
TEST_F(FileInfoWindowTest, EveryControlSitsAtItsPlaceOfTheForm) {
  frmFileInfo* w = Open();
  ASSERT_NE(w, nullptr);
  struct Case {
    QWidget* control;
    const char* frame;  // "" the window
    int left, top, width, height;
  };
  // An empty frame name stands for the window itself. Positions are relative to the parent, so a
  // control moved to another frame would be misplaced even with the same numbers.
  const Case cases[] = {
      {w->Frame4, "", 0, 60, 3735, 2820},           {w->Image1, "Frame4", 120, 120, 3491, 2604},
      {w->Frame1, "", 3800, 60, 4560, 2820},        {w->Label3[0], "Frame1", 240, 240, 2010, 2415},
      {w->Label3[1], "Frame1", 2310, 240, 2010, 2415}, {w->Frame3, "", 0, 2940, 3120, 3200},
      {w->Label2, "Frame3", 240, 240, 2640, 2800},  {w->Frame2, "", 3180, 2940, 5175, 3200},
      {w->Label1[0], "Frame2", 240, 240, 2317, 2800}, {w->Label1[1], "Frame2", 2610, 240, 2235, 2625},
      {w->List1, "Frame2", 240, 960, 4620, 1815},   {w->Label4, "Frame2", 60, 2760, 5055, 375},
      {w->Frame5, "", 3180, 6240, 5175, 1575},      {w->Label6, "Frame5", 180, 360, 1395, 315},
      {w->Label7, "Frame5", 3120, 360, 1875, 375},  {w->Label5, "Frame5", 60, 780, 5055, 735},
      {w->Command1, "", 3390, 7980, 1740, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->objectName().toStdString() + " in " + c.frame);
    const QWidget* parent = *c.frame ? w->findChild<QWidget*>(c.frame) : w;
    EXPECT_EQ(c.control->parentWidget(), parent);
    // Integer division drops the rest: the image's 3491 by 2604 twips become 232 by 173 pixels.
    EXPECT_EQ(c.control->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
  }
  CloseWithOk(w);
}

TEST_F(FileInfoWindowTest, OlderControllerShowsItsCapabilities) {
  PeerConfig c;
  c.versionA = 1;
  c.versionB = 8;
  c.flags = 0x0020;
  // Replacing the configuration after the start is early enough, because the controller is first
  // contacted when the page opens.
  bench.peer.SetConfig(c);
  frmFileInfo* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Str(w->Label1[0]->text()), "\n\nController Version :");
  EXPECT_EQ(Str(w->Label1[1]->text()), "\n\n1.08  (Zarn-Interface 8)");
  EXPECT_TRUE(w->List1->isVisible());
  ASSERT_EQ(w->List1->count(), 1);
  EXPECT_EQ(Str(w->List1->item(0)->text()), "Converter");
  EXPECT_EQ(Str(w->Label4->text()), "");
  EXPECT_EQ(frmFileInfo::ColourOf(w->Label5), LabelColour::kYellow);
  CloseWithOk(w);
}

// While manual control is open or a job holds the link nothing is sent and
// the versions last seen show, marked.
TEST_F(FileInfoWindowTest, HeldLinkShowsTheLastVersionsNotRefreshed) {
  // This opening refreshes the versions that the held link must show afterwards.
  frmFileInfo* first = Open();
  ASSERT_NE(first, nullptr);
  CloseWithOk(first);
  for (const char* holder : {"manual control", "running job"}) {
    SCOPED_TRACE(holder);
    // Optional, so that the job exists in one of the two rounds and can be released before the
    // next.
    std::optional<HeldMachineJob> held;
    if (std::string(holder) == "manual control") {
      gManualControlOpen = -1;
    } else {
      held.emplace(*machine);
      ASSERT_TRUE(held->Taken());
    }
    // Late bytes from the round before must be logged before the log is cleared, or they would
    // count against the zero expected below.
    bench.peer.WaitIdle();
    bench.peer.ClearLogs();
    frmFileInfo* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Str(w->Frame2->title()), "Software Version (nicht aktualisiert)");
    EXPECT_EQ(Str(w->Label1[1]->text()).rfind("\n\n5.00\n11.4   (2.0) (128)\n", 0), 0u);
    EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
    CloseWithOk(w);
    held.reset();
    // Without this the second round would pass because of manual control, whether or not the
    // running job is respected.
    gManualControlOpen = 0;
  }
}

TEST_F(FileInfoWindowTest, FailedReconnectAfterAGoodOneShowsNoController) {
  // Leaves good versions behind, so the empty result below shows that the failed reconnect has
  // replaced them.
  CloseWithOk(Open());
  PeerConfig silent = NewestPeer();
  silent.answeredHandshakes = 0;
  bench.peer.SetConfig(silent);
  bench.peer.SetIdReply(Reply(PeerIdReply::kSilent));
  frmFileInfo* w = Open();
  ASSERT_NE(w, nullptr);
  // A failed reconnect counts as a refresh; the "nicht aktualisiert" mark belongs to a held link.
  EXPECT_EQ(Str(w->Frame2->title()), "Software Version");
  EXPECT_EQ(Str(w->Label1[1]->text()), "\n\n Unbekannt");
  EXPECT_EQ(Str(w->Label4->text()), "");
  EXPECT_EQ(Str(w->Label5->text()), "Keine Maschine/ Steuerung gefunden.");
  EXPECT_EQ(frmFileInfo::ColourOf(w->Label5), LabelColour::kYellow);
  CloseWithOk(w);
}

// With ZARN_SCREEN_DIR set, saves the page against a newest controller.
TEST_F(FileInfoWindowTest, Screenshot) {
  const char* dir = std::getenv("ZARN_SCREEN_DIR");
  if (dir == nullptr) GTEST_SKIP() << "no screen folder";
  // The page data is filled in before the opening, which hands it to the window.
  page.file.creator = "Anna Huber";
  page.file.createdDate = "01.02.2008";
  page.file.changer = "Bernd Maier";
  page.file.changedDate = "03.04.2008";
  frmFileInfo* w = Open();
  ASSERT_NE(w, nullptr);
  // The condition is never met, so this simply serves events for the full time and lets the page
  // paint before it is grabbed.
  ServeUntil([] { return false; }, 300);
  EXPECT_TRUE(w->grab().save(QString::fromUtf8(dir) + "/file_info.png"));
  CloseWithOk(w);
}

}  // namespace
