// frmWizard1: the one small window every wizard page is shown in. Frameless,
// kept on top and cut to a rounded shape, it is dragged by its background and
// hands the focus back to the main window. Its fixed control arrays are what
// the page layouts place and the pages fill.
#pragma once
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "wizard/layouts.h"
#include "wizard/pointer_confiner.h"
#include "wizard/reference_list.h"
#include "wizard/starters.h"
#include "wizard/ui/spezial_form.h"

class ZarnMachineThread;


// What the wizard window needs of the program.
class WizardWindowHost : public WizardToolAccess {
 public:
  virtual void FocusMainWindow() = 0;
  virtual void RedrawDrawing() = 0;
  virtual void HighlightSelectedElement(int16_t flag) = 0;
  virtual void ShowHelpContents() = 0;
  virtual void ShowHelpTopic(int32_t contextId) = 0;
  virtual void SetBusyPointer(bool busy) = 0;
};

class frmWizard1 : public QWidget {
  Q_OBJECT
 public:
  // The events that belong to the page engine and the stops.
  struct Handlers {
    std::function<void()> next, back, cancel;
    std::function<void()> homingStop, spindleStop;
  };
  frmWizard1(WizardWindowHost& host, Handlers handlers, QWidget* owner = nullptr);
  ~frmWizard1() override;

  // On the window.
  QPushButton *HilfePopUpButton, *NotAusHome, *NotAusSpindel;
  QLabel* BottomPicture;
  std::array<QDoubleSpinBox*, kWizardRows> EingabeDbl{};
  std::array<QComboBox*, 1> Combo{};
  std::array<QRadioButton*, kWizardRows> Option{};
  QPushButton *CmdBack, *CmdAbbrechen, *CmdFragezeichen, *CmdNext;
  QWidget* HGBild;
  // Inside HGBild.
  QLabel* HeadPicture;
  std::array<QLabel*, 4> TopLabel{};
  std::array<QLabel*, kWizardRows> Label{}, LabelEinheit{};
  std::array<QLabel*, 2> FrageLabel{};
  std::array<QLabel*, kWizardRows> HGOption{}, Bild{};

  // Places and fills what a layout gives, sizes and cuts the window, places
  // the buttons.
  void ApplyLayout(const WizardPageLayout& layout);
  void PlaceWizardButtons(const WizardButtonPlacement& buttons);
  void HideWizardPageControls();
  // Width 277, the height given, and the rounded shape to it.
  void SetWindowHeight(int32_t height);
  // The height of the rounded shape (the window may reach below it).
  int32_t RegionHeight() const { return regionHeight_; }
  // How much taller the shown page grew to hold its texts in the window's fonts.
  int32_t PageGrowth() const { return pageGrowth_; }
  void SetWizardTopmost();
  // Makes room for the page's texts in the window's fonts, shows without
  // activating, moves to gWizardLeft/Top, focuses Next.
  void ShowAndPlace();
  // The head labels for gWizardKind and gWizardPage.
  void UpdateHeadLabels();
  // Hides and disables the four buttons while a machine job of the wizard runs.
  void LockNavigation();

  // The hint bubble pointing at Next, created on first need; the label's top
  // in the bubble is labelTop. Every layout, a press on the window, Cancel
  // and closing unload it.
  void ShowHintBubble(int labelTop);
  void UnloadHintBubble();
  SpezialForm* HintBubble() const { return bubble_.data(); }

  // Loads the picture of the full file name into an image at its own size;
  // an empty picture when the file is missing or no picture.
  void LoadPicture(QLabel* image, const std::string& file);

  // The list click: the model picture on page 104, the element mark on page 12.
  void Combo_Click();
  // Page 12 fills the list from these entries; the click marks from the same.
  void SetReferenceEntries(std::vector<WizardReferenceEntry> entries) { referenceEntries_ = std::move(entries); }

  // The pointer kept on the stop button of page 114 or 119 while the guard lives.
  std::unique_ptr<ScopedPointerConfinement> ClipCursorToWizardEStop(PointerConfiner& confiner);

  WizardWindowHost& Host() { return host_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The test of page 114 or 119 runs its machine job now.
  bool HomingTestRuns() const;
  bool SpindleTestRuns() const;
  // Whether the window now active takes the keyboard (none counts as taking it).
  bool KeyboardFocusLeft() const;
  void CmdNext_Click();
  void CmdBack_Click();
  void CmdAbbrechen_Click();
  void CmdFragezeichen_Click();
  void HilfePopUpButton_Click();
  void Form_Load();

  WizardWindowHost& host_;
  Handlers handlers_;
  std::vector<WizardReferenceEntry> referenceEntries_;
  std::optional<QPoint> dragOffset_;
  QPointer<SpezialForm> bubble_;
  int32_t regionHeight_ = 0;
  int32_t pageGrowth_ = 0;
};
