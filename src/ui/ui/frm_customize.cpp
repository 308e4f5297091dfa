// The customise dialog: its controls, its buttons and its unload.
#include "ui/ui/frm_customize.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

#include "core/drawing_state.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "files/file_commands.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "platform_qt/commandbar/customize_lists.h"
#include "ui/section_bars.h"
#include "ui/section_window.h"
#include "ui/state.h"
#include "ui/toolbar_rules.h"
#include "ui/ui/toolbar_name_dialog.h"

namespace {

// Runs the modeless customise dialog over one bar, described by a CustomizeTarget. The free
// EnterCustomizeMode creates or reuses the dialog, which puts the view into customise mode and
// binds its three lists to the model. Button handlers change the model through the toolbar rules
// or the owner's callbacks and then refresh the lists. Each way of closing ends in Unload, which
// runs its steps once. The QPointer turns null by itself when Qt deletes the closed dialog, so the
// next request builds a new one.
QPointer<frmCustomize> gCustomize;


// Client size and the layout inside it, in pixels (15 twips each).
constexpr int kWidth = 480, kHeight = 400;
constexpr int kMargin = 6, kTabHeight = 26, kButtonHeight = 26, kButtonWidth = 130;

QPushButton* Button(QWidget* parent, const char* name, int32_t textId) {
  auto* button = new QPushButton(ResQ(textId), parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

frmCustomize* frmCustomize::Loaded() { return gCustomize.data(); }

frmCustomize::frmCustomize(QWidget* parent) : QDialog(parent) {
  setObjectName("frmCustomize");
  // Closing deletes the object, so unloading_ never has to be set back: the next dialog starts
  // with a fresh flag.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(ResQ(texts::kCustomize));
  setFixedSize(kWidth, kHeight);

  tabStrip = new QTabBar(this);
  tabStrip->setObjectName("tabStrip");
  tabStrip->addTab(ResQ(texts::kToolbarsTab));
  tabStrip->addTab(ResQ(texts::kCommandsTab));
  const int pageTop = kMargin + kTabHeight;
  const int pageWidth = kWidth - 2 * kMargin;
  // With these constants the page is 468 by 330 pixels from y 32. The close button then covers 368
  // to 394, which leaves one margin above and one below it.
  const int pageHeight = kHeight - pageTop - kButtonHeight - 2 * kMargin;
  tabStrip->setGeometry(kMargin, kMargin, pageWidth, kTabHeight);
  // Both pages take the same rectangle, and ShowSelectedTabPage decides which one is seen.
  for (size_t i = 0; i < picTabs.size(); ++i) {
    auto* page = new QFrame(this);
    page->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    page->setObjectName(QString("picTabs%1").arg(i));
    page->setGeometry(kMargin, pageTop, pageWidth, pageHeight);
    picTabs[i] = page;
  }

  // Page 1: the bands and their buttons.
  const int listHeight = pageHeight - 26 - kMargin;
  Label1 = new QLabel(ResQ(texts::kToolbarsLabel), picTabs[0]);
  Label1->setObjectName("Label1");
  Label1->setGeometry(kMargin, kMargin, 260, 16);
  custListBands = new CustomizeBandList(picTabs[0]);
  custListBands->setObjectName("custListBands");
  custListBands->setGeometry(kMargin, 26, pageWidth - kButtonWidth - 3 * kMargin, listHeight);
  Label1->setBuddy(custListBands);
  btnNew = Button(picTabs[0], "btnNew", texts::kNewButton);
  btnRename = Button(picTabs[0], "btnRename", texts::kRenameButton);
  btnDelete = Button(picTabs[0], "btnDelete", texts::kDeleteButton);
  btnReset = Button(picTabs[0], "btnReset", texts::kResetButton);
  btnSaveAs = Button(picTabs[0], "btnSaveAs", texts::kSaveAsMenu);
  int y = 26;
  // The step is 32 pixels, so the buttons start at y 26, 58, 90, 122 and 154.
  for (QPushButton* button : {btnNew, btnRename, btnDelete, btnReset, btnSaveAs}) {
    button->setGeometry(pageWidth - kButtonWidth - kMargin, y, kButtonWidth, kButtonHeight);
    y += kButtonHeight + kMargin;
  }
  // Nothing is selected yet. Reset may stay enabled because its handler returns on an empty band
  // name.
  btnRename->setEnabled(false);
  btnDelete->setEnabled(false);

  // Page 2: categories and their commands.
  const int half = (pageWidth - 3 * kMargin) / 2;
  Label2 = new QLabel(ResQ(texts::kCategoriesLabel), picTabs[1]);
  Label2->setObjectName("Label2");
  Label2->setGeometry(kMargin, kMargin, half, 16);
  custListCategories = new CustomizeCategoryList(picTabs[1]);
  custListCategories->setObjectName("custListCategories");
  custListCategories->setGeometry(kMargin, 26, half, listHeight);
  Label2->setBuddy(custListCategories);
  Label3 = new QLabel(ResQ(texts::kCommandsLabel), picTabs[1]);
  Label3->setObjectName("Label3");
  Label3->setGeometry(2 * kMargin + half, kMargin, half, 16);
  custListTools = new CustomizeToolList(picTabs[1]);
  custListTools->setObjectName("custListTools");
  custListTools->setGeometry(2 * kMargin + half, 26, half, listHeight);
  Label3->setBuddy(custListTools);

  btnClose = Button(this, "btnClose", texts::kCloseButton);
  btnClose->setGeometry((kWidth - kButtonWidth) / 2, pageTop + pageHeight + kMargin, kButtonWidth, kButtonHeight);

  connect(tabStrip, &QTabBar::currentChanged, this, [this](int) { ShowSelectedTabPage(); });
  // The lists are children of this dialog, so their callbacks may hold a plain this pointer.
  custListBands->bandSelectionChanged = [this](const CommandBand& band) { BandSelected(band); };
  custListBands->listed = ListedInBandList;
  custListCategories->categorySelectionChanged = [this](const std::string&) {
    custListTools->SetCategory(custListCategories->CurrentCategory());
  };
  connect(btnNew, &QPushButton::clicked, this, &frmCustomize::btnNew_Click);
  connect(btnRename, &QPushButton::clicked, this, &frmCustomize::btnRename_Click);
  connect(btnDelete, &QPushButton::clicked, this, &frmCustomize::btnDelete_Click);
  connect(btnReset, &QPushButton::clicked, this, &frmCustomize::btnReset_Click);
  connect(btnSaveAs, &QPushButton::clicked, this, &frmCustomize::btnSaveAs_Click);
  connect(btnClose, &QPushButton::clicked, this, &frmCustomize::btnClose_Click);
  // Adding the first tab changed the current index before the signal was connected, so the pages
  // need this first call to show only one of them.
  ShowSelectedTabPage();
}

frmCustomize::~frmCustomize() {
  // A dialog destroyed with its owner still leaves the bar usable.
  if (!unloading_ && target_.view != nullptr) {
    target_.view->SetCustomizeMode(false);
    // The callback holds this dialog's pointer and must go, or a later click on the view would
    // call into a destroyed object.
    target_.view->customizeToolClicked = nullptr;
  }
}

// Also serves a dialog that is already open: the target is replaced, the lists are bound again and
// the window comes to the front.
void frmCustomize::EnterCustomizeMode(const CustomizeTarget& target) {
  target_ = target;
  if (target_.view != nullptr) {
    target_.view->SetCustomizeMode(true);
    target_.view->customizeToolClicked = [this](int32_t id) { SetActiveCustomizeTool(id); };
  }
  BindCustomizeLists();
  ShowSelectedTabPage();
  show();
  raise();
}

frmCustomize& EnterCustomizeMode(const CustomizeTarget& target) {
  // The owner becomes the parent only when the dialog is created; a reused dialog keeps the parent
  // it has.
  if (gCustomize.isNull()) gCustomize = new frmCustomize(target.owner);
  gCustomize->EnterCustomizeMode(target);
  return *gCustomize;
}

// The categories must be bound before the last line, which reads the current category to fill the
// command list.
void frmCustomize::BindCustomizeLists() {
  custListBands->Bind(target_.bar);
  custListCategories->Bind(target_.bar);
  custListTools->Bind(target_.bar);
  custListTools->SetCategory(custListCategories->CurrentCategory());
}

void frmCustomize::ShowSelectedTabPage() {
  for (size_t i = 0; i < picTabs.size(); ++i) picTabs[i]->setVisible(static_cast<int>(i) == tabStrip->currentIndex());
}

// True means a band that can be renamed and deleted, false one that can only be reset; the two
// sides are never enabled together here.
void frmCustomize::EnableBandButtons(bool flag) {
  btnRename->setEnabled(flag);
  btnDelete->setEnabled(flag);
  btnReset->setEnabled(!flag);
}

void frmCustomize::BandSelected(const CommandBand& band) {
  // This member holds the band's caption, unlike custListBands->SelectedBandName(), which gives
  // the internal name the model looks up. It stays empty for bands that cannot be renamed, even
  // when the buttons are left unchanged.
  selectedBandName_.clear();
  switch (ButtonsForBandKind(band.kind)) {
    case BandButtons::kReset: EnableBandButtons(false); break;
    case BandButtons::kRenameAndDelete:
      EnableBandButtons(true);
      selectedBandName_ = band.caption;
      break;
    case BandButtons::kUnchanged: break;
  }
}

void frmCustomize::btnNew_Click() {
  if (target_.bar == nullptr) return;
  frmNewToolbar dialog(this);
  dialog.ShowNewToolbar(target_.bar, this);
  const std::string name = dialog.ToolbarName();
  // An empty name means the dialog was cancelled, so no band is added.
  if (TrimBlanks(name).empty()) return;
  AddUserToolbar(*target_.bar, name);
  BindCustomizeLists();
}

void frmCustomize::btnRename_Click() {
  if (target_.bar == nullptr) return;
  // The internal name is taken before the modal dialog runs, so the rename applies to the band
  // that was selected at the click.
  const std::string bandName = custListBands->SelectedBandName();
  frmRenameToolbar dialog(this);
  dialog.SetToolbarName(selectedBandName_);
  dialog.RenameToolbar(target_.bar, this);
  const std::string name = dialog.ToolbarName();
  // Cancel clears the name that was filled in beforehand, so a cancelled rename arrives here as
  // empty text and not as the old caption.
  if (name.empty()) return;
  RenameBand(*target_.bar, bandName, name);
  custListBands->Refresh();
}

void frmCustomize::btnDelete_Click() {
  if (target_.bar == nullptr) return;
  DeleteBandAfterAsking(*target_.bar, custListBands->SelectedBandName());
  // The list follows; no other band is reset by a delete.
  custListBands->Refresh();
}

void frmCustomize::btnReset_Click() {
  const std::string bandName = custListBands->SelectedBandName();
  // The reset callback is optional, and calling an empty std::function would throw.
  if (bandName.empty() || !target_.reset) return;
  target_.reset(bandName);
  // The band keeps its name, so the list keeps it selected.
  BindCustomizeLists();
}

void frmCustomize::btnSaveAs_Click() {
  std::string path;
  int16_t result = 0;
  ShowFileDialogAndDispatch(kFileKindBarLayout, -1, path, result);
}

void frmCustomize::btnClose_Click() {
  if (target_.view != nullptr) target_.view->SetCustomizeMode(false);
  // Unload runs first; close() then sends a close event whose own Unload returns at once, and the
  // delete-on-close attribute takes effect.
  Unload();
  close();
}

// Does not pass the event to QDialog::closeEvent, which would call reject() and so start the close
// button's path a second time.
void frmCustomize::closeEvent(QCloseEvent* event) {
  Unload();
  event->accept();
}

// Escape arrives here. QDialog's own reject only hides the window, which would leave the bar in
// customise mode and the dialog undeleted.
void frmCustomize::reject() { btnClose_Click(); }

void frmCustomize::Unload() {
  if (unloading_) return;
  // Set before any callback or event processing, since those can bring another close request in
  // here. It also tells the destructor that the view is already released.
  unloading_ = true;
  if (target_.view != nullptr) {
    target_.view->SetCustomizeMode(false);
    target_.view->customizeToolClicked = nullptr;
  }
  // The bar's customise end: the current tool is none, copies go back.
  activeCustomizeTool_ = 0;
  // Must come before the section layout is captured below, so that the stored layout shows the bar
  // after the owner has tidied its copies.
  if (target_.customizeEnd) target_.customizeEnd();
  hide();
  if (target_.repaintMain) target_.repaintMain();
  QApplication::processEvents();
  // Read only after the pending events have run, because they may close the section window and
  // change this pointer.
  SectionWindowHost* section = gSectionWindowHost;
  // An open section window has its layout stored and gets the focus whichever bar the dialog
  // served; the main window gets the focus otherwise.
  if (gSurfSchnittOpen != 0 && section != nullptr) {
    CaptureSectionBarLayout(section->SectionBar());
    section->FocusSectionWindow();
  } else if (target_.focusMain) {
    target_.focusMain();
  }
}
