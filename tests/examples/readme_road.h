// The README's part as a newcomer builds it: its steps read from the README,
// the window "Technologie Radeza" filled with the README's own values, and
// the fixture that walks "A first turned part" from the new drawing to its
// technologies.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "first_start.h"

namespace examples {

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

// The lines of step n of the README's "A first turned part", as they stand,
// and the step as one text, its lines joined by blanks.
std::vector<std::string> ReadmeStepLines(int n);
std::string ReadmeStep(int n);

// The bullets of step 7 of "A first turned part", in the README's order.
std::vector<ReadmePick> ReadmeTechnologyPicks();

// A list entry chosen as the user does: selected, then activated.
void ChooseEntry(QComboBox* list, const std::string& text);

// A number typed into a field, then the focus moved on as Tab does.
void TypeInto(NumericEdit* field, const std::string& text, QWidget* next);

// The shown field of the window's row whose caption starts with name.
NumericEdit* FieldCaptioned(FrmTechnoZudida& w, const std::string& name);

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

  // Steps 1 to 7: the stock, the figures, and the technologies given in the
  // order of the README's bullets through "Technologie" and the window
  // "Technologie Radeza", each keeping the number the window presets.
  void BuildTheReadmePart();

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
std::vector<RoadFigure> DrawReadmeFigures();

}  // namespace examples
