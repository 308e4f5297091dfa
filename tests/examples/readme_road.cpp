// The README's road as a newcomer walks it, up to the technologies: the
// README's steps read as they stand, its figures drawn and its technologies
// given through the real window.
#include "readme_road.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>

namespace examples {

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

namespace {

const std::regex& ReadmePoint() {
  static const std::regex point(R"re(`(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)`)re");
  return point;
}
int32_t Hundredths(const std::string& mm) { return static_cast<int32_t>(std::lround(std::stod(mm) * 100)); }

}  // namespace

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
  // The chamfer: "Länge :" is the length of the bevel itself; both lines at
  // the corner end as far before it as that bevel needs across the corner's
  // angle, and a line joins the two ends.
  const std::string chamfer = ReadmeStep(4);
  std::smatch m;
  static const std::regex length(R"re("Länge :": type ([0-9]+(?:[,.][0-9]+)?))re");
  static const std::regex corner(R"re(corner at `(-?[0-9.]+),(-?[0-9.]+)`)re");
  EXPECT_TRUE(std::regex_search(chamfer, m, length)) << chamfer;
  const double bevel = m.empty() ? 0 : std::stod(m[1].str()) * 100;
  EXPECT_TRUE(std::regex_search(chamfer, m, corner)) << chamfer;
  const int32_t cx = m.empty() ? 0 : Hundredths(m[1]), cy = m.empty() ? 0 : Hundredths(m[2]);
  std::vector<std::pair<double, double>> away;  // unit directions from the corner along its lines
  for (const Line& l : outline) {
    const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    if (l.x1 == cx && l.y1 == cy) away.emplace_back((l.x2 - l.x1) / len, (l.y2 - l.y1) / len);
    if (l.x2 == cx && l.y2 == cy) away.emplace_back((l.x1 - l.x2) / len, (l.y1 - l.y2) / len);
  }
  EXPECT_EQ(away.size(), 2u) << "no corner of two lines at " << cx << "," << cy;
  const double cornerAngle =
      away.size() == 2 ? std::acos(std::clamp(away[0].first * away[1].first + away[0].second * away[1].second, -1.0, 1.0))
                       : M_PI / 2;
  const double cut = bevel / (2 * std::sin(cornerAngle / 2));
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

void ReadmeRoadTest::BuildTheReadmePart() {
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
}

}  // namespace examples
