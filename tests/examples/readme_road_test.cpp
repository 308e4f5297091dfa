// The README's part as a newcomer gives it its technologies: the figures of
// "A first turned part" drawn, each technology given through the window
// "Technologie Radeza" with the README's own values, then linked, simulated
// and run on the controller simulator.
#include <gtest/gtest.h>

#include "first_start.h"

namespace examples {
namespace {

// ---- The README's part as a newcomer gives it its technologies -----------

// The technology command's window of a turning drawing as the program shows
// it: loaded anew at every opening, filled, then shown modally.
class ReadmeTechnoDialogs final : public ElementDialogs {
 public:
  explicit ReadmeTechnoDialogs(QWidget* owner) {
    LoadTechnoDialogs();
    turning = std::make_unique<FrmTechnoZudida>(owner);
  }
  bool EditTechno() override {
    SetStatusPrompt(LoadResText(texts::kEnterData));
    forms.push_back(ChooseTechnoDialog());
    if (forms.back() != "frmTechnoZudida") return false;
    LoadTechnoZudidaAnew();
    PrepareTechnoDialog();
    return turning->Run();
  }
  std::vector<std::string> forms;
  std::unique_ptr<FrmTechnoZudida> turning;
};

// One bullet of the README's step 7, as a newcomer reads it: where to pick,
// the kind "Bearbeitung :" comes as (or is to be chosen), the standard thread
// to choose and the fields to overwrite, in the README's own words.
struct ReadmePick {
  std::string text;
  int32_t x = 0, y = 0;  // 1/100 mm
  std::string keptKind, chosenKind, standardThread;
  // A field the standard thread fills, and its value.
  std::string filledField;
  double filledValue = 0;
  std::vector<std::pair<std::string, std::string>> typed;  // field, text typed
};

// The lines of step n of the README's "A first turned part", as they stand.
std::vector<std::string> ReadmeStepLines(int n) {
  std::ifstream in(std::string(TestSourceDir()) + "/README.md");
  std::string line;
  bool inPart = false, inStep = false;
  std::vector<std::string> lines;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inPart = line == "## A first turned part";
    if (!inPart) continue;
    if (line.rfind(std::to_string(n) + ". ", 0) == 0) inStep = true;
    else if (line.rfind(std::to_string(n + 1) + ". ", 0) == 0) inStep = false;
    if (inStep) lines.push_back(line);
  }
  return lines;
}

// A README step as one text, its lines joined by blanks.
std::string ReadmeStep(int n) {
  std::string text;
  for (const std::string& l : ReadmeStepLines(n)) {
    const size_t from = l.find_first_not_of(' ');
    if (from != std::string::npos) text += (text.empty() ? "" : " ") + l.substr(from);
  }
  return text;
}

const std::regex& ReadmePoint() {
  static const std::regex point(R"re(`(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)`)re");
  return point;
}
int32_t Hundredths(const std::string& mm) { return static_cast<int32_t>(std::lround(std::stod(mm) * 100)); }

// The bullets of step 7 of "A first turned part", in the README's order.
std::vector<ReadmePick> ReadmeTechnologyPicks() {
  std::vector<std::string> bullets;
  for (const std::string& line : ReadmeStepLines(7)) {
    if (line.rfind("   - ", 0) == 0) bullets.push_back(line.substr(5));
    else if (!bullets.empty() && line.rfind("     ", 0) == 0 && line.size() > 5 && line[5] != ' ')
      bullets.back() += " " + line.substr(5);
    else if (!bullets.empty() && !line.empty() && line.rfind("     ", 0) != 0)
      break;  // the paragraph after the bullets
  }
  static const std::regex keptAfter(R"re("Bearbeitung :" (?:comes as )?"([^"]+)")re");
  static const std::regex chosen(R"re(choose "Bearbeitung :" "([^"]+)")re");
  static const std::regex standard(R"re("Normgewinde :" "([^"]+)")re");
  static const std::regex overwrite(R"re(overwrite "([^"]+)" with ([0-9]+(?:[,.][0-9]+)?))re");
  static const std::regex overwriteMore(R"re(and "([^"]+)" with ([0-9]+(?:[,.][0-9]+)?))re");
  static const std::regex filled(R"re(puts the radius ([0-9]+) into "([^"]+)")re");
  static const std::regex set(R"re(set "([^"]+)" (-?[0-9]+(?:[,.][0-9]+)?))re");
  static const std::regex setMore(R"re(and "([^"]+)" (-?[0-9]+(?:[,.][0-9]+)?))re");
  std::vector<ReadmePick> picks;
  for (const std::string& b : bullets) {
    ReadmePick p;
    p.text = b;
    std::smatch m;
    if (std::regex_search(b, m, ReadmePoint())) {
      p.x = Hundredths(m[1]);
      p.y = Hundredths(m[2]);
    }
    if (std::regex_search(b, m, chosen)) p.chosenKind = m[1];
    else if (std::regex_search(b, m, keptAfter)) p.keptKind = m[1];
    if (std::regex_search(b, m, standard)) p.standardThread = m[1];
    if (std::regex_search(b, m, filled)) {
      p.filledValue = std::stod(m[1].str());
      p.filledField = m[2];
    }
    for (const std::regex* r : {&overwrite, &overwriteMore, &set, &setMore})
      for (auto it = std::sregex_iterator(b.begin(), b.end(), *r); it != std::sregex_iterator(); ++it)
        p.typed.emplace_back((*it)[1], (*it)[2]);
    picks.push_back(p);
  }
  return picks;
}

// A list entry chosen as the user does: selected, then activated. The
// entry is found as the user reads it, its runs of blanks as one.
void ChooseEntry(QComboBox* list, const std::string& text) {
  int index = -1;
  for (int i = 0; i < list->count() && index < 0; ++i)
    if (list->itemText(i).simplified() == QString::fromStdString(text).simplified()) index = i;
  ASSERT_GE(index, 0) << "no entry \"" << text << "\"";
  list->setCurrentIndex(index);
  emit list->activated(index);
  QApplication::processEvents();
}

// A number typed into a field, then the focus moved on as Tab does.
void TypeInto(NumericEdit* field, const std::string& text, QWidget* next) {
  field->setFocus();
  QApplication::processEvents();
  field->setText(QString::fromStdString(text));
  next->setFocus();
  QApplication::processEvents();
}

// The shown field of the window's row whose caption starts with name.
NumericEdit* FieldCaptioned(FrmTechnoZudida& w, const std::string& name) {
  // The caption and the fields its row shows, as the window lays them out.
  const struct {
    int label;
    std::vector<NumericEdit*> fields;
  } rows[] = {{9, {w.sidbEdit1[1], w.sidbEdit1[7]}},
              {10, {w.sidbEdit1[2]}},
              {11, {w.sidbEdit1[3]}},
              {14, {w.sidbEdit1[6]}}};
  for (const auto& row : rows) {
    if (w.Label1[static_cast<size_t>(row.label)]->text().toStdString().rfind(name, 0) != 0) continue;
    for (NumericEdit* f : row.fields)
      if (!f->isHidden()) return f;
  }
  return nullptr;
}

class ReadmeRoadTest : public user_windows::UserWindowsTestOf<>, public FirstStart {
 protected:
  void SetUp() override {
    Begin(true);
    UserWindowsTestOf::SetUp();
    dialogs = std::make_unique<ReadmeTechnoDialogs>(UserMainWindow::window.get());
    dialogsScope = std::make_unique<ScopedPort<ElementDialogs>>(ElementDialogsPort(), dialogs.get());
    services.turningStock = [this] {
      FrmDrehRad stock(TurningAxisExtent(gLatheFlags, gWorkAreaWidth, gWorkAreaHeight), UserMainWindow::window.get());
      const bool confirmed = stock.Run();
      UserMainWindow::window->RefreshDrawContainer();
      return confirmed;
    };
  }
  void TearDown() override {
    TheSimThread().WaitUntilIdle(5000);
    dialogsScope.reset();
    dialogs.reset();
    ResetTechnoDialogState();
    UserWindowsTestOf::TearDown();
  }

  // Step 1: Datei > "CAD/CAM Radeza - Neue Zeichnung...", the stock 32 x 70.
  void NewTurningDrawing() {
    WhenModal stock([](QWidget* d) {
      auto* w = dynamic_cast<FrmDrehRad*>(d);
      ASSERT_NE(w, nullptr) << "the stock window did not open";
      TypeInto(w->sidbEdit1[0], "32", w->sidbEdit1[1]);
      TypeInto(w->sidbEdit1[1], "70", w->sidbEdit1[0]);
      w->comOK->click();
    });
    Choose(3001);
    ASSERT_TRUE(stock.Ran());
    ASSERT_NE(gLatheMode, 0) << "no turning drawing";
    ASSERT_EQ(gStockOuterRadius, 1600);
  }

  std::unique_ptr<ReadmeTechnoDialogs> dialogs;
  std::unique_ptr<ScopedPort<ElementDialogs>> dialogsScope;
};

// Steps 3 to 6 of the README: the outline on layer 1 as step 3 types it,
// with the chamfer of step 4 at its corner; the groove on layer 2, the
// thread's line on layer 3 and the parting cut on layer 4; each figure's
// pick point and its layer.
struct RoadFigure {
  int32_t x, y;
  int16_t layer;
};
std::vector<RoadFigure> DrawReadmeFigures() {
  struct Line {
    int32_t x1, y1, x2, y2;
  };
  std::vector<Line> outline;
  const std::string typed = ReadmeStep(3);
  const size_t from = typed.find("(\"Endpunkt wählen\"):"), to = typed.find("Each line is one element");
  EXPECT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << typed;
  if (from == std::string::npos || to == std::string::npos || from > to) return {};
  const std::string points = typed.substr(from, to - from);
  std::vector<std::pair<int32_t, int32_t>> at;
  for (auto it = std::sregex_iterator(points.begin(), points.end(), ReadmePoint()); it != std::sregex_iterator(); ++it)
    at.emplace_back(Hundredths((*it)[1]), Hundredths((*it)[2]));
  EXPECT_EQ(at.size() % 2, 0u) << points;
  for (size_t i = 0; i + 1 < at.size(); i += 2)
    outline.push_back({at[i].first, at[i].second, at[i + 1].first, at[i + 1].second});
  // The chamfer: both lines at the corner end its length before it, and a
  // line joins the two ends.
  const std::string chamfer = ReadmeStep(4);
  std::smatch m;
  static const std::regex length(R"re("Länge :": type ([0-9]+(?:[,.][0-9]+)?))re");
  static const std::regex corner(R"re(corner at `(-?[0-9.]+),(-?[0-9.]+)`)re");
  EXPECT_TRUE(std::regex_search(chamfer, m, length)) << chamfer;
  const double cut = m.empty() ? 0 : std::stod(m[1].str()) * 100;
  EXPECT_TRUE(std::regex_search(chamfer, m, corner)) << chamfer;
  const int32_t cx = m.empty() ? 0 : Hundredths(m[1]), cy = m.empty() ? 0 : Hundredths(m[2]);
  std::vector<Line> lines;
  std::vector<std::pair<int32_t, int32_t>> cutEnds;
  for (Line l : outline) {
    const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    auto pull = [&](int32_t& x, int32_t& y, int32_t ox, int32_t oy) {
      x = static_cast<int32_t>(std::lround(x + (ox - x) * cut / len));
      y = static_cast<int32_t>(std::lround(y + (oy - y) * cut / len));
      cutEnds.emplace_back(x, y);
    };
    if (l.x1 == cx && l.y1 == cy) pull(l.x1, l.y1, l.x2, l.y2);
    if (l.x2 == cx && l.y2 == cy) pull(l.x2, l.y2, l.x1, l.y1);
    lines.push_back(l);
    if (cutEnds.size() == 2 && lines.size() >= 2) {
      lines.push_back({cutEnds[0].first, cutEnds[0].second, cutEnds[1].first, cutEnds[1].second});
      cutEnds.push_back({0, 0});  // joined once
    }
  }
  EXPECT_EQ(cutEnds.size(), 3u) << "no chamfered corner at " << cx << "," << cy;
  for (const Line& l : lines) DrawLine(1, l.x1, l.y1, l.x2, l.y2);
  DrawGroove(2, -1800, 1000, 300, 150);
  DrawLine(3, 0, 1000, -1500, 1000);
  DrawGroove(4, -6300, 1600, 300, 1600);
  return {{0, 0, 1}, {-1800, 1000, 2}, {-1500, 1000, 3}, {-6300, 1600, 4}};
}

// The README's road as a newcomer walks it: the technologies given in the
// order of its bullets through "Technologie" and the window "Technologie
// Radeza", each keeping the number the window presets; then linked,
// simulated and run on the controller simulator. The part is parted off
// last, after its thread: in the simulation, and on the machine, where the
// blade goes in to the axis only after the last coupled pass.
TEST_F(ReadmeRoadTest, TheTechnologiesGivenInTheReadmesOrderPartTheShaftOffLast) {
  const std::vector<ReadmePick> picks = ReadmeTechnologyPicks();
  ASSERT_EQ(picks.size(), 4u) << "step 7 of \"A first turned part\" has not four bullets";
  NewTurningDrawing();
  const std::vector<RoadFigure> figures = DrawReadmeFigures();

  Choose(1001, 900);
  for (size_t i = 0; i < picks.size(); ++i) {
    const ReadmePick& p = picks[i];
    SCOPED_TRACE(p.text);
    const auto figure = std::find_if(figures.begin(), figures.end(),
                                     [&](const RoadFigure& f) { return f.x == p.x && f.y == p.y; });
    ASSERT_NE(figure, figures.end()) << "the README picks " << p.x << "," << p.y << ", no figure's pick point";
    bool answered = false;
    WhenModal answer(
        [&](QWidget* d) {
          ASSERT_EQ(d, dialogs->turning.get()) << "the window \"Technologie Radeza\" did not open";
          FrmTechnoZudida& w = *dialogs->turning;
          answered = true;
          EXPECT_EQ(w.windowTitle().toStdString(), "Technologie Radeza");
          // What the window presets, kept as the README says.
          EXPECT_DOUBLE_EQ(w.silgEdit1[0]->Value(), static_cast<double>(i + 1)) << "\"Nummer :\"";
          EXPECT_DOUBLE_EQ(w.silgEdit1[1]->Value(), figure->layer) << "\"Layer :\"";
          if (!p.keptKind.empty()) {
            EXPECT_EQ(w.Combo1[0]->currentText().toStdString(), p.keptKind);
          }
          if (!p.chosenKind.empty()) ChooseEntry(w.Combo1[0], p.chosenKind);
          if (!p.standardThread.empty()) ChooseEntry(w.Combo3, p.standardThread);
          if (!p.filledField.empty()) {
            NumericEdit* field = FieldCaptioned(w, p.filledField);
            ASSERT_NE(field, nullptr) << "no field \"" << p.filledField << "\"";
            EXPECT_DOUBLE_EQ(field->Value(), p.filledValue) << p.filledField;
          }
          for (const auto& [name, text] : p.typed) {
            NumericEdit* field = FieldCaptioned(w, name);
            ASSERT_NE(field, nullptr) << "no field \"" << name << "\"";
            TypeInto(field, text, w.silgEdit1[0]);
          }
          w.Command2[0]->click();
        },
        "frmTechnoZudida");
    PickDrawingAt(p.x, p.y);
    PickDrawingAt(p.x + 500, p.y + 700);  // where the marker's label goes
    ASSERT_TRUE(answered) << "no window for the pick at " << p.x << "," << p.y;
    ASSERT_FALSE(dialogs->turning->isVisible());
    for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "box: " << box.prompt;
    bench.ui.boxes.clear();
    ASSERT_EQ(gTechnoCount, static_cast<int32_t>(i + 2)) << "the technology was not stored";
  }
  ASSERT_EQ(dialogs->forms.size(), picks.size());

  // Step 8: the link names the three changes of tool, in the cuts' order.
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  std::string link;
  for (const auto& box : bench.ui.boxes) link += box.prompt;
  bench.ui.boxes.clear();
  gProgramOutdated = 0;
  for (const char* later : {"Technologie 2 braucht ein anderes Werkzeug als Technologie 1",
                            "Technologie 3 braucht ein anderes Werkzeug als Technologie 2",
                            "Technologie 4 braucht ein anderes Werkzeug als Technologie 3"})
    EXPECT_NE(link.find(later), std::string::npos) << link;

  // The simulation: the thread's passes end before the blade reaches the
  // axis at Z -61.50, and only its retreat moves after.
  const std::vector<std::string> moves = Simulate();
  EXPECT_EQ(gSimErrorLine, 0);
  const auto at = [&](const std::string& part) {
    for (size_t i = 0; i < moves.size(); ++i)
      if (moves[i].find(part) != std::string::npos) return static_cast<std::ptrdiff_t>(i);
    return std::ptrdiff_t{-1};
  };
  const std::ptrdiff_t threadEnd = at("thread end"), parted = at("->(-6150,0,0)");
  ASSERT_GE(at("thread T3"), 0) << "the thread is not technology 3";
  ASSERT_GE(threadEnd, 0);
  ASSERT_GE(parted, 0) << "no cut to the axis at Z -61.50";
  EXPECT_LT(threadEnd, parted) << "parted off before the thread";
  for (size_t i = static_cast<size_t>(parted) + 1; i < moves.size(); ++i)
    EXPECT_EQ(moves[i].rfind("G00 m=4 (-6150,0,", 0), 0u) << "after the parting cut: " << moves[i];
  // Before it no cut goes in to the axis behind the face.
  static const std::regex toAxis(R"re(^G01 .*->\((-\d+),0,0\))re");
  for (size_t i = 0; i < static_cast<size_t>(parted); ++i)
    EXPECT_FALSE(std::regex_search(moves[i], toAxis)) << "cut off before the parting cut: " << moves[i];
  const size_t simulatedPasses = threadPasses;
  bench.ui.boxes.clear();

  // The run on the controller simulator, from the workpiece zero point.
  PeerConfig c = SimulatorPeer();
  c.finalPauseMs = 0;
  c.feedTimeScale = 0.0002;
  StartInRealTime(bench, c);
  ConnectAtTheZeroPoint();
  if (HasFatalFailure()) return;
  bench.peer.ClearLogs();
  lastTarget = ProgramListLastTarget();
  err = CheckProgramListBeforeRun();
  if (err == 0) RunProgramListDirect(err);
  EXPECT_EQ(err, 0) << "run error at line " << gRunErrorLine;
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "run: " << box.prompt;
  EXPECT_EQ(SentThreadPasses(), simulatedPasses);
  EXPECT_EQ(PeerPositionInHundredths(bench.peer), lastTarget);
  // Where the machine stood after each straight move since the last coupled
  // pass, from where it stands at the end back: the cross slide (the
  // controller's third axis) reaches the turning axis there, the part parted
  // off after its thread.
  const std::vector<PeerCommand> commands = bench.peer.Commands();
  const std::vector<PeerMotionRate> rates = bench.peer.MotionRates();
  ASSERT_LT(rates.size(), ControllerPeer::kMotionRatesKept);
  std::set<uint8_t> straight;
  for (const PeerMotionRate& r : rates) straight.insert(r.command);
  size_t afterThread = 0;
  bool threadSent = false;
  for (auto it = commands.rbegin(); it != commands.rend() && !threadSent; ++it) {
    threadSent = it->command == static_cast<uint8_t>(ZarnCommand::kSyncMove);
    if (!threadSent) afterThread += straight.count(it->command);
  }
  ASSERT_TRUE(threadSent);
  ASSERT_LE(afterThread, rates.size());
  std::array<int32_t, 5> stood = bench.peer.Position();
  double closest = 1e9;  // 1/100 mm from the turning axis
  for (size_t i = rates.size(); i-- > rates.size() - afterThread;) {
    closest = std::min(closest, std::fabs(static_cast<double>(stood[2]) * gAxisTravelPerStep[2] - gWorkZeroZ));
    for (size_t a = 0; a < stood.size(); ++a) stood[a] -= rates[i].delta[a];
  }
  EXPECT_LE(closest, 1.0) << "after the thread the blade stops " << closest / 100 << " mm from the axis";
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

}  // namespace
}  // namespace examples
