// The standard milling technology dialog on screen ("Technologie Standard"):
// builds a widget for every control of the frmTechnoRel7 model, named after
// it ("sidbEdit1(2)" as objectName "sidbEdit1_2"), shows the model and hands
// every user event to one logic call, then shows the model again. It is
// loaded once at start-up and hidden between uses.
#pragma once
#include <QDialog>
#include <array>
#include <map>
#include <set>
#include <string>

class Check3D;
class NumericEdit;
class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
struct TechnoControl;

class FrmTechnoRel7 : public QDialog {
 public:
  explicit FrmTechnoRel7(QWidget* owner = nullptr);
  ~FrmTechnoRel7() override;

  // Shows the model again (after code changed it).
  void Refresh();
  // Shows the prepared dialog modally over its owner until OK or
  // "Abbrechen"; true for OK.
  bool Run();
  // After the close box unloaded the window, the next opening loads it anew.
  void LoadIfUnloaded();
  // A field written from outside (the machining database's take-over): the
  // field gets the focus and the text; the field's own check stores it when
  // the focus moves on.
  void TakeOverField(const std::string& field, const std::string& text);

  // The widget of a control by its model name; null when there is none.
  QWidget* Control(const std::string& name) const;
  static QString ObjectName(const std::string& modelName);

  // The named controls, each under its own name.
  QTabBar* TabStrip1 = nullptr;
  QGroupBox *fraAllgemein = nullptr, *frmBAE = nullptr;
  std::array<QGroupBox*, 5> fraTabStrip{};
  std::array<QPushButton*, 2> Command2{};
  QPushButton *Command1 = nullptr, *Command4 = nullptr, *Command5 = nullptr;
  QComboBox* ComboBAE = nullptr;
  std::array<QComboBox*, 2> Combo1{};
  QComboBox* Combo2 = nullptr;
  std::array<NumericEdit*, 9> sidbEdit1{};
  std::array<NumericEdit*, 2> silgEdit1{};
  std::array<NumericEdit*, 5> silgEdit3{};
  NumericEdit *sidbSpindelRPM = nullptr, *sidbEdit2 = nullptr, *sidbNewVG = nullptr;
  QLineEdit* txtSpindelRPM = nullptr;
  QLabel* Label8 = nullptr;
  std::array<QLabel*, 16> Label1{};
  std::array<Check3D*, 8> chkRelVor{}, chkRelNach{};
  std::array<QRadioButton*, 2> optSpindleDir{};

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Build();
  QWidget* Make(const TechnoControl& c);
  void AddRow(QGridLayout* grid, int row, const char* const* cells, int count);
  QWidget* Cell(const std::string& layout);
  void Connect(const TechnoControl& c, QWidget* w);
  void BindMembers();
  void EditFinished(const std::string& name);
  void AfterEvent();
  void Command2_Click(int index);

  std::map<std::string, QWidget*> widgets_;
  std::set<QWidget*> unplaced_;
  bool refreshing_ = false;
  bool checking_ = false;
  bool unloaded_ = false;
};
