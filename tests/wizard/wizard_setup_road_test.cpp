// The commissioning wizard as a user meets it: "Parameter >
// Inbetriebnahme-Wizard" clicked through the main window's dispatcher, the
// wizard started as the program starts that name, every page's preselection
// read before it is touched, the machine model changed, the machine's own
// tests run against the controller peer on a pseudo-terminal, and the end
// seen where the user meets it next: the settings files and the technology
// defaults on disk, what the next start reads, and the main menu's tools;
// where the window opens and where dragging it by its head leaves it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "link_fixture.h"
#include "machine/link/serial_ports.h"
#include "machine/machine_thread.h"
#include "settings_fixture.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
#include "support/fixed_serial_devices.h"
#include "support/menu_road.h"
#include "support/test_ports.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_controller.h"
#include "wizard/ui/wizard_pictures.h"
#include "wizard_app.h"

namespace {

constexpr int32_t kSetupRoadGeneration = 0x0E17;

// The wizard's host as the program's is, on the main bars the road clicks.
class SetupRoadBarHost final : public WizardWindowHost {
 public:
  explicit SetupRoadBarHost(CommandBarModel& bar) : bar_(bar) {}
  std::optional<bool> ToolEnabled(int32_t id) override {
    const CommandTool* tool = bar_.FindTool(id);
    if (tool == nullptr) return std::nullopt;
    return tool->enabled;
  }
  bool SetToolEnabled(int32_t id, bool enabled) override {
    if (bar_.FindTool(id) == nullptr) return false;
    bar_.SetEnabled(id, enabled);
    return true;
  }
  void FocusMainWindow() override { ++mainWindowFocused; }
  void RedrawDrawing() override {}
  void HighlightSelectedElement(int16_t) override {}
  void ShowHelpContents() override {}
  void ShowHelpTopic(int32_t id) override { helpTopics.push_back(id); }
  void SetBusyPointer(bool) override {}
  std::vector<int32_t> helpTopics;
  int mainWindowFocused = 0;

 private:
  CommandBarModel& bar_;
};

std::vector<std::string> SetupRoadFields(const std::string& value) {
  std::istringstream in(value);
  std::vector<std::string> out;
  for (std::string f; in >> f;) out.push_back(f);
  return out;
}

// A caption as the user reads it: the accelerator marks left out, the lines
// the window broke it into joined again.
// The first line in which after differs from before ("" when they are equal).
std::string SetupRoadChangedLine(const std::string& before, const std::string& after) {
  std::istringstream a(before), b(after);
  for (std::string x, y;;) {
    const bool moreA = static_cast<bool>(std::getline(a, x)), moreB = static_cast<bool>(std::getline(b, y));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || x != y) return "was \"" + x + "\", now \"" + y + "\"";
  }
}

std::string SetupRoadPlain(const QString& caption) {
  return QString(caption).remove('&').simplified().toStdString();
}

// One page of the road: its number, the head title it shows, how what it
// preselects begins (the checked option's caption or the list's entry, which
// on the port page goes on with the device; "" on a page without a choice),
// and what the user does before Next.
struct SetupRoadPage {
  int32_t page;
  const char* title;
  std::string preset;
  std::function<void(frmWizard1&)> change;
};

class WizardSetupRoad : public SettingsTest {
 protected:
  WizardSetupRoad() : bench(LinkWire::kPty) {
    // Every path into the folders the link bench set up last.
    ResetAll();
    CompleteFiles();
    Start();
    ResetWizardState();
    ClearWizardPictures();
    bench.folders.CopySourceResources("wizard");
    road = std::make_unique<MenuRoad>();
    host = std::make_unique<SetupRoadBarHost>(road->bar);
  }
  ~WizardSetupRoad() override {
    wizard.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mainFrame.reset();
    machine.reset();
    ResetWizardState();
    ClearWizardPictures();
  }

  // The controller peer on the one serial device, COM1; the wizard built as
  // the program's start builds it, and its name handed to it as the
  // program's entry point does.
  void StartTheProgram(QWidget* owner = nullptr) {
    PeerConfig c;
    c.flags = kSetupRoadGeneration;
    c.motionMs = 2;
    bench.Start(c);
    // The replies' time-outs must not depend on how busy the machine is.
    bench.clock.RunInRealTime();
    serialDevices.devices = {{bench.pty->SlavePath(), "", false, false}};
    RefreshZarnPortDevices();
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
    wizard = std::make_unique<WizardController>(*host, owner, machine.get());
    road->services.open = [this](const std::string& name) { EXPECT_TRUE(wizard->StartByRoutine(name)) << name; };
  }
  // A main window for the wizard to stand over, put away after the wizard.
  QWidget& ShowMainWindow() {
    mainFrame = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    mainFrame->setGeometry(60, 40, 640, 480);
    mainFrame->show();
    return *mainFrame;
  }
  void OpenFromTheMenu() {
    road->Click({"Parameter", "Inbetriebnahme-Wizard"});
    EXPECT_EQ(road->services.opened, std::vector<std::string>{"frmWizard1.Inbetriebnahme"});
    ASSERT_TRUE(wizard->IsOpen());
  }

 public:
  frmWizard1& W() { return *wizard->Window(); }

 protected:
  // "Maschine > CNC-Drehmaschine": one of the tools the wizard locks while it stands.
  bool ManualToolEnabled() {
    CommandTool* tool = road->Entry({"Maschine", "CNC-Drehmaschine"});
    EXPECT_NE(tool, nullptr);
    return tool != nullptr && tool->enabled;
  }

  // What the page on show preselects, read off the window.
  std::string Preset() {
    frmWizard1& w = W();
    for (QRadioButton* option : w.Option)
      if (option->isVisible() && option->isChecked()) return SetupRoadPlain(option->text());
    if (w.Combo[0]->isVisible()) return w.Combo[0]->currentText().toStdString();
    return "";
  }
  // Walks the pages in order: each waited for (the machine's tests in
  // between move on by themselves), read, changed, and left with Next;
  // the last one is left as it stands.
  void Walk(const std::vector<SetupRoadPage>& pages) {
    for (size_t i = 0; i < pages.size(); ++i) {
      const SetupRoadPage& p = pages[i];
      SCOPED_TRACE(p.page);
      ASSERT_TRUE(WizardEventually(
          [&] { return wizard->IsOpen() && gWizardPage == p.page && gWizardMachineBusy == 0 && W().isVisible(); },
          20000))
          << "on page " << gWizardPage << " instead";
      EXPECT_EQ(W().TopLabel[3]->text().toStdString(), p.title);
      const std::string preset = Preset();
      if (p.preset.empty()) EXPECT_EQ(preset, "");
      else EXPECT_TRUE(preset.rfind(p.preset, 0) == 0) << "preselects \"" << preset << "\", not \"" << p.preset << "\"";
      if (p.change) p.change(W());
      if (i + 1 < pages.size()) {
        ASSERT_TRUE(W().CmdNext->isVisible() && W().CmdNext->isEnabled());
        W().CmdNext->click();
      }
    }
  }
  std::string Common(const char* section, const char* key) const { return KeyIn(gCommonIniPath, section, key); }
  static std::vector<uint8_t> DefaultsFile(int16_t index) {
    const std::string bytes = ReadWholeFile(TechnoDefaultsPath(index, TechnoDefaultsUse::kWrite));
    return {bytes.begin(), bytes.end()};
  }
  static int Word(const std::vector<uint8_t>& b, size_t at) {
    return at + 1 < b.size() ? static_cast<int16_t>(b[at] | (b[at + 1] << 8)) : -99999;
  }

  LinkBench bench;
  FixedSerialDevices serialDevices;
  ScopedPort<SerialDeviceLister> serialScope{SerialDeviceListerPort(), &serialDevices};
  std::unique_ptr<MenuRoad> road;
  std::unique_ptr<SetupRoadBarHost> host;
  std::unique_ptr<QWidget> mainFrame;
  std::unique_ptr<ZarnMachineThread> machine;
  std::unique_ptr<WizardController> wizard;
};

// The user picks model n from the drop-down list; the picture follows the
// entry, from the one preselected to the one picked.
std::function<void(frmWizard1&)> SetupRoadChooseModel(int n) {
  return [n](frmWizard1& w) {
    ASSERT_EQ(w.Combo[0]->count(), 10);
    auto picture = [](int model) {
      return WizardPicture(gWizardPictureFolder + "0104_Modell" + std::to_string(model) + ".gif").toImage();
    };
    const int shown = w.Combo[0]->currentIndex() + 1;
    ASSERT_FALSE(picture(shown).isNull());
    ASSERT_TRUE(picture(shown) != picture(n));
    EXPECT_TRUE(w.Bild[0]->pixmap().toImage() == picture(shown)) << "not the picture of Modell " << shown;
    w.Combo[0]->setCurrentIndex(n - 1);
    emit w.Combo[0]->activated(n - 1);
    EXPECT_EQ(w.Combo[0]->currentText().toStdString(), "Modell " + std::to_string(n));
    EXPECT_TRUE(w.Bild[0]->pixmap().toImage() == picture(n)) << "not the picture of Modell " << n;
  };
}

// The main road with "Modell 2" chosen instead of "Modell 1", to the save
// page, on which atTheEnd acts; pages 106 (no serial number asked of this
// model), 112, 114 and 119 (the machine's tests) pass by themselves.
std::vector<SetupRoadPage> SetupRoadMainPages(std::function<void(frmWizard1&)> atTheEnd) {
  return {
      {100, "Internet Explorer Hinweis", "", nullptr},
      {101, "Inbetriebnahme Entscheidung", "Ja", nullptr},
      {115, "Not-Aus Hinweis", "", nullptr},
      {102, "Maschinenart", "Koordinatentischsystem (ZARN)", nullptr},
      {104, "Auswahl Maschine", "Modell 1", SetupRoadChooseModel(2)},
      {111, "Anschluß am PC", "", nullptr},
      {105, "Anschluß an Maschine", "", nullptr},
      {125, "Statuspanel Hinweis", "", nullptr},
      {107, "Elektronik Kontrolle", "grüne LED leuchtet", nullptr},
      {108, "Nothalt Kontrolle", "", nullptr},
      {109, "Anschluß identifizieren", "COM1 (oder USB)", nullptr},
      {126, "Homelauf Ankündigung", "", nullptr},
      {118, "Spindel Auswahl", "Universalspindel (Metabo)", nullptr},
      {116, "Staubabsaugung Hinweis", "", nullptr},
      {117, "Schutzschild Hinweis", "", nullptr},
      {129, "Metabo Schaltschieber", "", nullptr},
      {123, "Drehzahl Hinweis", "", nullptr},
      {128, "Spindeltest Ankündigung", "", nullptr},
      {120, "Spindel Funktionsfrage", "Ja", nullptr},
      {130, "Inbetriebnahme erfolgreich", "speichern", std::move(atTheEnd)},
  };
}

// The main road and "speichern" on the save page.
TEST_F(WizardSetupRoad, ModelTwoSavedAtTheEndGivesItsTravelToTheSettingsAndTheSpindleToTheDefaults) {
  StartTheProgram();
  // The first start's travel stands in the file before.
  ASSERT_EQ(SetupRoadFields(Common("Coordinates", "TableSize")).at(3), "21000");
  // Relay masks with nothing switched, no pause.
  for (TechnoRecord* r : {&gTechnoDefaultMill, &gTechnoDefaultStlMill}) {
    r->relaysBefore = 255;
    r->relaysAfter = 255;
    r->pauseBefore = 0;
  }
  ASSERT_TRUE(ManualToolEnabled());
  OpenFromTheMenu();
  EXPECT_NE(W().HintBubble(), nullptr);
  EXPECT_FALSE(W().CmdBack->isVisible());
  EXPECT_FALSE(ManualToolEnabled()) << "the manual control stays open to the user behind the wizard";

  Walk(SetupRoadMainPages(nullptr));
  if (HasFailure()) return;
  EXPECT_EQ(gWizardModel, "Modell 2");
  EXPECT_EQ(gWizardSerialNumber, -1);  // passed over: taken as found
  const std::string commonBefore = CommonBytes();
  W().CmdNext->click();  // "speichern"
  EXPECT_FALSE(wizard->IsOpen());
  EXPECT_TRUE(ManualToolEnabled());
  EXPECT_NE(SetupRoadChangedLine(commonBefore, CommonBytes()), "");

  // "Modell 2": 108 x 330 x 106 mm, ramp 8 (list position 7), start feed 80,
  // 80 % for all axes and 50 % for Z and U; the port the test found, COM1;
  // the feeds and the direction window every model gets.
  const std::vector<std::string> size = SetupRoadFields(Common("Coordinates", "TableSize"));
  ASSERT_GE(size.size(), 6u);
  EXPECT_EQ((std::vector<std::string>{size[3], size[4], size[5]}), (std::vector<std::string>{"10800", "33000", "10600"}));
  EXPECT_EQ(SetupRoadFields(Common("Coordinates", "TablePara")), (std::vector<std::string>{"1", "80", "50", "50"}));
  EXPECT_EQ(SetupRoadFields(Common("Advanced", "Ramps")).at(0), "7");
  EXPECT_EQ(SetupRoadFields(Common("Advanced", "RampStart")).at(0), "80");
  const std::vector<std::string> rapid = SetupRoadFields(Common("Advanced", "G00Max"));
  ASSERT_GE(rapid.size(), 4u);
  EXPECT_EQ((std::vector<std::string>(rapid.begin(), rapid.begin() + 4)),
            (std::vector<std::string>{"450", "450", "350", "350"}));
  EXPECT_EQ(SetupRoadFields(Common("Advanced", "G01Max")),
            (std::vector<std::string>{"250", "250", "200", "200", "200"}));
  EXPECT_EQ(SetupRoadFields(Common("Advanced", "Arc45")), (std::vector<std::string>{"40", "50", "100", "80"}));

  // The universal spindle found on relay 6: relay 6 switched (bit 5 clear),
  // relay 2 not, both masks 255 - 32 = 223; 15 steps (825 ms) before.
  for (int16_t index : {kTechnoDefaultMill, kTechnoDefaultStlMill}) {
    SCOPED_TRACE(index);
    const std::vector<uint8_t> bytes = DefaultsFile(index);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(TechnoRecord::kSize));
    EXPECT_EQ(Word(bytes, 12), 223);
    EXPECT_EQ(Word(bytes, 14), 223);
    EXPECT_EQ(Word(bytes, 20), 15);
  }
  EXPECT_TRUE(DefaultsFile(kTechnoDefaultStlTurn).empty());
  EXPECT_TRUE(bench.ui.boxes.empty()) << bench.ui.boxes.front().prompt;

  // The next start works with the model's travel and port.
  ResetAll();
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(gSettings.coordinates.tableTravel[0], 10800);
  EXPECT_EQ(gSettings.coordinates.tableTravel[1], 33000);
  EXPECT_EQ(gSettings.coordinates.tableTravel[2], 10600);
  EXPECT_EQ(gSettings.coordinates.serialPort, 1);
  EXPECT_EQ(gSettings.advanced.moveRampIndex, 7);
}

// The same road and "verwerfen": nothing the road did on its way, the
// machine's tests included, reaches the files.
TEST_F(WizardSetupRoad, VerwerfenAtTheEndOfTheRoadWritesNothing) {
  StartTheProgram();
  const std::string common = CommonBytes(), user = UserBytes();
  OpenFromTheMenu();
  Walk(SetupRoadMainPages([](frmWizard1& w) { w.Option[1]->click(); }));
  if (HasFailure()) return;
  W().CmdNext->click();
  EXPECT_FALSE(wizard->IsOpen());
  EXPECT_TRUE(ManualToolEnabled());
  EXPECT_EQ(SetupRoadChangedLine(common, CommonBytes()), "");
  EXPECT_EQ(SetupRoadChangedLine(user, UserBytes()), "");
  for (int16_t index : {kTechnoDefaultMill, kTechnoDefaultStlMill}) EXPECT_TRUE(DefaultsFile(index).empty()) << index;
  EXPECT_TRUE(bench.ui.boxes.empty()) << bench.ui.boxes.front().prompt;
}

// Roads that end before the save page, one after the other in one program
// run: the settings stay as they were, the model is the one the last Next on
// the model page recorded, and the main menu's tools come back.
TEST_F(WizardSetupRoad, RoadsEndingBeforeTheSavePageLeaveTheSettingsAlone) {
  auto cancelTwice = [](WizardSetupRoad& t) {
    t.W().CmdAbbrechen->click();
    ASSERT_EQ(gWizardPage, 131);
    EXPECT_EQ(t.W().TopLabel[3]->text().toStdString(), "Inbetriebnahme Abbruch");
    EXPECT_EQ(t.W().TopLabel[1]->text().toStdString(), "(131)");
    EXPECT_FALSE(t.W().CmdNext->isVisible());
    t.W().CmdAbbrechen->click();
  };
  const std::vector<SetupRoadPage> toTheKind = {
      {100, "Internet Explorer Hinweis", "", nullptr},
      {101, "Inbetriebnahme Entscheidung", "Ja", nullptr},
      {115, "Not-Aus Hinweis", "", nullptr},
  };
  auto then = [&](std::vector<SetupRoadPage> more) {
    std::vector<SetupRoadPage> pages = toTheKind;
    pages.insert(pages.end(), more.begin(), more.end());
    return pages;
  };
  const SetupRoadPage table = {102, "Maschinenart", "Koordinatentischsystem (ZARN)", nullptr};
  struct Row {
    const char* name;
    std::vector<SetupRoadPage> pages;
    std::function<void(WizardSetupRoad&)> leave;
    const char* model;  // gWizardModel afterwards
    std::vector<int32_t> help;  // the help topics opened on the way
  };
  const Row rows[] = {
      {"Abbrechen after the model page",
       then({table, {104, "Auswahl Maschine", "Modell 1", SetupRoadChooseModel(3)}, {111, "Anschluß am PC", "", nullptr}}),
       cancelTwice, "Modell 3", {}},
      // The second run shows the first run's model; the one picked now is
      // never recorded.
      {"Abbrechen on the model page", then({table, {104, "Auswahl Maschine", "Modell 3", SetupRoadChooseModel(2)}}),
       cancelTwice, "Modell 3", {}},
      // A lathe is set up with the support: its help topic opens, Next ends.
      {"Drehmaschine",
       then({{102, "Maschinenart", "Koordinatentischsystem (ZARN)", [](frmWizard1& w) { w.Option[1]->click(); }},
             {103, "Drehmaschine einrichten", "", nullptr}}),
       [](WizardSetupRoad& t) {
         EXPECT_FALSE(t.W().CmdAbbrechen->isVisible());
         t.W().CmdNext->click();
       },
       "Modell 3", {9999}},
      {"Nein: no machine on this PC",
       {{100, "Internet Explorer Hinweis", "", nullptr},
        {101, "Inbetriebnahme Entscheidung", "Ja", [](frmWizard1& w) { w.Option[1]->click(); }}},
       [](WizardSetupRoad& t) { t.W().CmdNext->click(); }, "Modell 3", {}},
  };
  StartTheProgram();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    road->services.opened.clear();
    host->helpTopics.clear();
    const std::string common = CommonBytes(), user = UserBytes();
    OpenFromTheMenu();
    EXPECT_FALSE(ManualToolEnabled());
    Walk(row.pages);
    if (HasFatalFailure()) return;
    row.leave(*this);
    EXPECT_FALSE(wizard->IsOpen());
    EXPECT_TRUE(ManualToolEnabled());
    EXPECT_EQ(gWizardModel, row.model);
    EXPECT_EQ(host->helpTopics, row.help);
    EXPECT_EQ(SetupRoadChangedLine(common, CommonBytes()), "");
    EXPECT_EQ(SetupRoadChangedLine(user, UserBytes()), "");
    for (int16_t index : {kTechnoDefaultMill, kTechnoDefaultStlMill}) EXPECT_TRUE(DefaultsFile(index).empty()) << index;
    EXPECT_TRUE(bench.ui.boxes.empty()) << bench.ui.boxes.front().prompt;
    bench.ui.boxes.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A place on the screen as the failure message shows it.
std::string SetupRoadAt(QPoint p) { return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")"; }

// Where the wizard stands when "Parameter > Inbetriebnahme-Wizard" opens it:
// on a first start centred across the main window a quarter of its height
// down, over the screen's free area when there is no main window, and at a
// place the program run already keeps wherever that is.
TEST_F(WizardSetupRoad, TheWizardOpensAtItsDefaultPlaceOrAtTheOneItKeeps) {
  QWidget* frame = &ShowMainWindow();
  ASSERT_EQ(frame->frameGeometry(), QRect(60, 40, 640, 480));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Row {
    const char* name;
    QWidget* owner;
    std::optional<QPoint> kept;
    QPoint at;
  };
  const Row rows[] = {
      // 60 + (640 - 277) / 2 = 241, 40 + 480 / 4 = 160.
      {"first start over the main window", frame, std::nullopt, {241, 160}},
      {"first start without a main window", nullptr, std::nullopt,
       {screen.x() + (screen.width() - 277) / 2, screen.y() + screen.height() / 4}},
      {"a place kept from earlier", frame, QPoint(33, 21), {33, 21}},
  };
  StartTheProgram();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetWizardState();
    if (row.kept) {
      gWizardPlaced = true;
      gWizardLeft = row.kept->x();
      gWizardTop = row.kept->y();
    }
    road->services.opened.clear();
    wizard = std::make_unique<WizardController>(*host, row.owner, machine.get());
    OpenFromTheMenu();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WizardEventually([&] { return W().isVisible(); }));
    EXPECT_EQ(SetupRoadAt(W().pos()), SetupRoadAt(row.at));
    EXPECT_EQ(W().width(), 277);
    // What the next pages move the window to.
    EXPECT_EQ(SetupRoadAt(QPoint(gWizardLeft, gWizardTop)), SetupRoadAt(row.at));
    W().CmdNext->click();
    ASSERT_EQ(gWizardPage, 101);
    EXPECT_EQ(SetupRoadAt(W().pos()), SetupRoadAt(row.at));
    W().CmdAbbrechen->click();
    W().CmdAbbrechen->click();
    ASSERT_FALSE(wizard->IsOpen());
    wizard.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The user's mouse on the wizard window: a press on the widget under the
// pointer, which the window holds (as the platform's grab does) until the
// button is let go; the events climb from there to the window.
class SetupRoadMouse {
 public:
  explicit SetupRoadMouse(QWidget& window) : window_(window) {}
  QWidget* Under(QPoint global) {
    QWidget* w = window_.childAt(window_.mapFromGlobal(global));
    return w != nullptr ? w : &window_;
  }
  void Press(QPoint global, Qt::MouseButton button) {
    if (held_ == Qt::NoButton) grab_ = Under(global);
    held_ |= button;
    Send(QEvent::MouseButtonPress, global, button);
  }
  void Move(QPoint global) { Send(QEvent::MouseMove, global, Qt::NoButton); }
  void Release(QPoint global, Qt::MouseButton button) {
    if (held_ == Qt::NoButton) grab_ = Under(global);
    held_ &= ~Qt::MouseButtons(button);
    Send(QEvent::MouseButtonRelease, global, button);
  }

 private:
  void Send(QEvent::Type type, QPoint global, Qt::MouseButton button) {
    QWidget* to = grab_ != nullptr ? grab_ : Under(global);
    QMouseEvent e(type, QPointF(to->mapFromGlobal(global)), QPointF(global), button, held_, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
  }
  QWidget& window_;
  QWidget* grab_ = nullptr;
  Qt::MouseButtons held_ = Qt::NoButton;
};

// Dragging the wizard by its head with the left button: the hint bubble
// goes, the window follows the pointer, the place is kept when the left button is let go (and the
// main window has the focus again), the next pages and the next start of
// the wizard in this run stand there. The right button, pressed and let go
// during the drag or alone, and a left release that no press on the window
// began record nothing.
TEST_F(WizardSetupRoad, DraggingTheWizardByItsHeadKeepsItsPlace) {
  StartTheProgram(&ShowMainWindow());
  OpenFromTheMenu();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WizardEventually([&] { return W().isVisible(); }));
  const QPoint start(241, 160);  // the default place worked out above
  ASSERT_EQ(SetupRoadAt(W().pos()), SetupRoadAt(start));
  const QPoint head = start + QPoint(250, 8);
  SetupRoadMouse mouse(W());
  QWidget* grabbed = mouse.Under(head);
  ASSERT_EQ(grabbed->window(), &W());
  ASSERT_TRUE(grabbed == W().HeadPicture || W().HeadPicture->isAncestorOf(grabbed)) << grabbed->objectName().toStdString();
  const int focused = host->mainWindowFocused;

  // Page 100's hint bubble points at Next; the press on the window takes it
  // away before the window moves.
  ASSERT_NE(W().HintBubble(), nullptr);
  ASSERT_TRUE(W().HintBubble()->isVisible());
  mouse.Press(head, Qt::LeftButton);
  EXPECT_EQ(W().HintBubble(), nullptr) << "the hint bubble stays behind the dragged window";
  for (const QPoint by : {QPoint(3, 1), QPoint(20, 14), QPoint(-40, 30)}) {
    mouse.Move(head + by);
    EXPECT_EQ(SetupRoadAt(W().pos()), SetupRoadAt(start + by));
  }
  // The right button comes and goes while the left one is held.
  mouse.Press(head + QPoint(-40, 30), Qt::RightButton);
  mouse.Move(head + QPoint(-70, 45));
  EXPECT_EQ(SetupRoadAt(W().pos()), SetupRoadAt(start + QPoint(-70, 45)));
  mouse.Release(head + QPoint(-70, 45), Qt::RightButton);
  EXPECT_EQ(SetupRoadAt(QPoint(gWizardLeft, gWizardTop)), SetupRoadAt(start)) << "the right button's release kept a place";
  EXPECT_EQ(host->mainWindowFocused, focused);
  mouse.Move(head + QPoint(-110, 62));
  EXPECT_EQ(SetupRoadAt(W().pos()), SetupRoadAt(start + QPoint(-110, 62))) << "the drag ended with the right button";
  mouse.Release(head + QPoint(-110, 62), Qt::LeftButton);
  const QPoint dropped = start + QPoint(-110, 62);  // (131, 222)
  EXPECT_EQ(SetupRoadAt(W().pos()), SetupRoadAt(dropped));
  EXPECT_EQ(SetupRoadAt(QPoint(gWizardLeft, gWizardTop)), SetupRoadAt(dropped));
  EXPECT_EQ(host->mainWindowFocused, focused + 1);

  // Moving the mouse on with no button held, the right button alone, and a
  // left release without a press: the window stays, nothing is kept.
  struct Stray {
    const char* name;
    std::function<void()> act;
  };
  const QPoint head2 = dropped + QPoint(250, 8);
  const Stray strays[] = {
      {"moved with no button", [&] { mouse.Move(head2 + QPoint(30, 30)); }},
      {"dragged with the right button",
       [&] {
         mouse.Press(head2, Qt::RightButton);
         mouse.Move(head2 + QPoint(50, 40));
         mouse.Release(head2 + QPoint(50, 40), Qt::RightButton);
       }},
      {"left release without a press", [&] { mouse.Release(head2 + QPoint(12, 5), Qt::LeftButton); }},
  };
  for (const Stray& stray : strays) {
    SCOPED_TRACE(stray.name);
    const int before = host->mainWindowFocused;
    stray.act();
    EXPECT_EQ(SetupRoadAt(W().pos()), SetupRoadAt(dropped));
    EXPECT_EQ(SetupRoadAt(QPoint(gWizardLeft, gWizardTop)), SetupRoadAt(dropped));
    EXPECT_EQ(host->mainWindowFocused, before);
  }

  // The next page, and the next start in this run, stand where it was left.
  W().CmdNext->click();
  ASSERT_EQ(gWizardPage, 101);
  EXPECT_EQ(SetupRoadAt(W().pos()), SetupRoadAt(dropped));
  W().CmdAbbrechen->click();
  W().CmdAbbrechen->click();
  ASSERT_FALSE(wizard->IsOpen());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  road->services.opened.clear();
  OpenFromTheMenu();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WizardEventually([&] { return W().isVisible(); }));
  EXPECT_EQ(SetupRoadAt(W().pos()), SetupRoadAt(dropped));
}

}  // namespace
