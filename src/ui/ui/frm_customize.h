// frmCustomize ("Anpassen"), the modeless customise dialog of both bar
// controls: the bands with new, rename, delete, reset and save, and the
// commands by category, which the user drags onto the bars.
#pragma once
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "platform/commandbar/command_bar_model.h"

class CommandBarView;
class CustomizeBandList;
class CustomizeCategoryList;
class CustomizeToolList;
class QLabel;
class QPushButton;
class QTabBar;

// The bar the dialog serves and the owner's handlers it raises.
struct CustomizeTarget {
  CommandBarModel* bar = nullptr;
  CommandBarView* view = nullptr;
  QWidget* owner = nullptr;
  // The owner's reset handler, given the band's name.
  std::function<void(const std::string& bandName)> reset;
  // The owner's customise-end handler (copies back to their sources).
  std::function<void()> customizeEnd;
  // Recalculates and repaints the main window's bars and drawing area.
  std::function<void()> repaintMain;
  // Gives the main window the focus.
  std::function<void()> focusMain;
};

class frmCustomize : public QDialog {
 public:
  explicit frmCustomize(QWidget* parent = nullptr);
  ~frmCustomize() override;

  // The one dialog, loaded on first use and unloaded when it closes.
  static frmCustomize* Loaded();

  void EnterCustomizeMode(const CustomizeTarget& target);
  void SetActiveCustomizeTool(int32_t id) { activeCustomizeTool_ = id; }
  int32_t ActiveCustomizeTool() const { return activeCustomizeTool_; }
  const std::string& SelectedBandName() const { return selectedBandName_; }

  QTabBar* tabStrip;
  std::array<QWidget*, 2> picTabs;
  QLabel* Label1;
  CustomizeBandList* custListBands;
  QPushButton* btnNew;
  QPushButton* btnRename;
  QPushButton* btnDelete;
  QPushButton* btnReset;
  QPushButton* btnSaveAs;
  QLabel* Label2;
  CustomizeCategoryList* custListCategories;
  QLabel* Label3;
  CustomizeToolList* custListTools;
  QPushButton* btnClose;

  void btnNew_Click();
  void btnRename_Click();
  void btnDelete_Click();
  void btnReset_Click();
  void btnSaveAs_Click();
  void btnClose_Click();

 protected:
  // The frame's close counts as "Schliessen".
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void BindCustomizeLists();
  void ShowSelectedTabPage();
  void EnableBandButtons(bool flag);
  void BandSelected(const CommandBand& band);
  void Unload();

  CustomizeTarget target_;
  std::string selectedBandName_;
  int32_t activeCustomizeTool_ = 0;
  bool unloading_ = false;
};

// The customise-begin of a bar owner: the bar goes into customise mode and
// the dialog opens for it (loaded on first use).
frmCustomize& EnterCustomizeMode(const CustomizeTarget& target);
