// The commissioning pages 100 to 131: start, machine identification, the
// port and the connection test, the homing test, the spindle pages and the
// two ends. The three test pages start their machine job as soon as they
// are on show; its result comes back as a queued call, and the page is then
// evaluated as Next would, so a test never stays on the history.
#include <array>
#include <memory>

#include <QComboBox>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/link/reference.h"
#include "machine/manual/open_manual.h"
#include "machine/state.h"
#include "wizard/layouts.h"
#include "wizard/machine_actions.h"
#include "wizard/model_defaults.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_controller.h"

namespace {

using Window = frmWizard1;

// The help topic opened by the lathe page 103 and by the two hotline pages.
constexpr int32_t kSupportTopic = 9999;
// How long in milliseconds the spindle test waits between switching the relay on and off, unless a
// stop ends the wait earlier.
constexpr int32_t kSpindleTestMs = 3500;

// Results of the test jobs.
constexpr int16_t kFoundBit = 1, kStoppedBit = 2;
// The untested value is also the fallback when no machine job can run; the callback then leaves
// the recorded relay as it was.
constexpr int16_t kSpindleUntested = 0, kSpindleTested = 1, kSpindleOffFailed = 2;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// 1 .. 10 for "Modell 1" .. "Modell 10" (exact), else 0.
int ModelNumber() {
  for (int n = 1; n <= 10; ++n)
    if (gWizardModel == WizardModelName(n)) return n;
  // No model has been chosen yet, or the stored name is not one of the ten. Callers treat 0 as
  // unknown and must not use it as a model.
  return 0;
}
// An unknown model (0) counts as not portal, so the homing pages then show the neutral picture and
// its measures.
bool PortalModel() { return ModelNumber() >= 7; }

std::string Pic(const char* name) { return gWizardPictureFolder + name; }

// The closing step of the page procedures. It comes after the layout, so the window is brought up
// with its content in place; steps that need a visible window, such as a hint bubble or a mouse
// grab, follow it.
void Finish(Window& w, int32_t title) {
  w.TopLabel[3]->setText(Q(LoadResText(title)));
  w.ShowAndPlace();
}

// The history bound is read at the moment of the call, so a page that changes the history itself
// has to do so before this.
void Frame(Window& w, int32_t height, int32_t bottom, WizardNavFlags nav) {
  w.SetWindowHeight(height);
  w.PlaceWizardButtons(PlaceWizardButtons(bottom, nav.next, nav.back, nav.help, nav.cancel, WizardHistoryUpper()));
}

// Raising the label puts it above what was placed before, so where areas overlap the order of
// calls decides which one is seen.
void PlaceText(QLabel* label, int l, int t, int wd, int h, const std::string& text) {
  label->setGeometry(l, t, wd, h);
  label->setText(Q(text));
  label->setEnabled(true);
  label->show();
  label->raise();
}

// The geometry is set after loading, so the box given here is the one that holds. Like the texts,
// a picture covers what was placed earlier.
void PlaceImage(Window& w, QLabel* image, const std::string& file, int l, int t, int wd, int h) {
  w.LoadPicture(image, file);
  image->setGeometry(l, t, wd, h);
  image->show();
  image->raise();
}

// An answer of -1, or one beyond the rows, selects nothing. Answers start at 0, so a page visited
// for the first time comes up with its first option chosen.
void SelectStored(Window& w, int32_t page) {
  const int a = WizardAnswer(page);
  if (a >= 0 && a < kWizardRows) w.Option[static_cast<size_t>(a)]->setChecked(true);
}

// An option row as the page procedures write it down: the caption is a text id and the picture a
// bare file name, both resolved only when the page is shown.
struct Row {
  int32_t caption;
  int32_t left, width;
  const char* picture;
  int32_t pictureLeft;
};

// The position in the list becomes the option index. It must agree with the option numbers in the
// transition table, so reordering a page's rows changes where its answers lead.
std::vector<WizardOptionRow> Rows(std::initializer_list<Row> rows) {
  std::vector<WizardOptionRow> out;
  for (const Row& r : rows) out.push_back({LoadResText(r.caption), r.left, r.width, Pic(r.picture), r.pictureLeft});
  return out;
}

// The page number is stored first, because Next looks up its row by that number. The stored answer
// is selected after the layout, so it holds whatever state the layout leaves the buttons in.
void OptionPage(Window& w, int32_t page, std::initializer_list<Row> rows, int32_t question, int32_t top,
                int32_t space, WizardNavFlags nav, int32_t title) {
  gWizardPage = page;
  w.ApplyLayout(LayoutWizardOptionPage(Rows(rows), LoadResText(question), top, space, nav, WizardHistoryUpper()));
  SelectStored(w, page);
  Finish(w, title);
}

// For notices without a question: there is no stored answer to select, and the navigation flags
// are left at their defaults.
void PicturePage(Window& w, int32_t page, const std::string& picture, int32_t top, const std::string& text,
                 int32_t textHeight, int32_t room, int32_t title) {
  gWizardPage = page;
  w.ApplyLayout(LayoutWizardPicturePage(picture, top, text, textHeight, room, {}, WizardHistoryUpper()));
  Finish(w, title);
}

// Differs from the plain option page in that the caller fixes the places of rows, question and
// picture as well as the total height, since the picture shares the page with the options.
void OptionPictureRowsPage(Window& w, int32_t page, std::initializer_list<Row> rows, int32_t rowsTop,
                           const std::string& question, int32_t questionTop, const char* picture,
                           int32_t pictureTop, int32_t pictureHeight, int32_t height, int32_t title) {
  gWizardPage = page;
  w.ApplyLayout(LayoutWizardOptionPageWithPicture(Rows(rows), rowsTop, question, questionTop, Pic(picture),
                                                  pictureTop, pictureHeight, height, {}, WizardHistoryUpper()));
  SelectStored(w, page);
  Finish(w, title);
}

// The strip-only frame of the test pages: no navigation buttons.
void TestFrame(Window& w, int32_t height, int32_t region, int32_t bottom) {
  // The resize has to come second so that the window ends at the full height even where the region
  // is smaller, as on page 112 with 157 against 135.
  w.SetWindowHeight(region);
  w.resize(kWizardWindowWidth, height);
  w.PlaceWizardButtons(PlaceWizardButtons(bottom, false, false, false, false, WizardHistoryUpper()));
}

// The pointer and the keys go to the stop button while a test moves the
// machine: every click and key press then lands on it.
class GrabConfiner final : public PointerConfiner {
 public:
  explicit GrabConfiner(QWidget* target) : target_(target) {}
  // The rectangle is not used: grabbing the input sends clicks and keys to the button wherever the
  // pointer is, so no area has to be enforced.
  bool Confine(const WizardScreenRect&) override {
    // The tracked pointer turns null when the button is destroyed; there is then nothing to
    // confine to, and the caller is told so.
    if (!target_) return false;
    target_->grabMouse();
    target_->grabKeyboard();
    return true;
  }
  // Both grabs are given back together. A button that no longer exists has nothing to release, and
  // that counts as success too.
  bool Release() override {
    if (target_) {
      target_->releaseMouse();
      target_->releaseKeyboard();
    }
    return true;
  }

 private:
  QPointer<QWidget> target_;
};

// The member order matters: the confiner is built before the guard that is made with it, and
// destroyed after it. An object of this type must also stay where it was built, because the guard
// was handed a reference to this very confiner.
struct Confinement {
  explicit Confinement(Window& w, QWidget* button) : confiner(button), guard(w.ClipCursorToWizardEStop(confiner)) {}
  GrabConfiner confiner;
  std::unique_ptr<ScopedPointerConfinement> guard;
};

// Runs job behind the navigation lock; done (window thread) gets its
// result. Without a machine thread, or with one busy elsewhere, done gets
// fallback, still as a queued call.
void RunTest(WizardController& wizard, Window& w, std::function<int16_t()> job, int16_t fallback,
             std::function<void(int16_t)> done) {
  // The callback is passed as a copy, not moved like the job, because it is still needed below
  // when the job is refused.
  if (wizard.RunMachineJob(std::move(job), done)) return;
  // Queued, so the page procedure returns before the callback moves on to the next page. With the
  // window as context, the call is dropped if the window is destroyed first.
  QMetaObject::invokeMethod(&w, [done, fallback] { done(fallback); }, Qt::QueuedConnection);
}

// ---- Start, notices and ends -------------------------------------------------

void ShowWizardPageBrowserHint(WizardController&, Window& w) {
  gWizardPage = 100;
  const std::string text = LoadResText(texts::kInternetExplorerNote);
  w.HideWizardPageControls();
  PlaceText(w.FrageLabel[0], 10, 45, 256, 65, text);
  w.resize(kWizardWindowWidth, 155);
  w.SetWindowHeight(133);
  // Repeated after the region has been set to 133, so that 155 is the height the window ends with.
  w.resize(kWizardWindowWidth, 155);
  w.PlaceWizardButtons(PlaceWizardButtons(103, true, true, true, true, WizardHistoryUpper()));
  Finish(w, texts::kInternetExplorerNoteTitle);
  w.ShowHintBubble(37);
}

// The first row leads on to page 115; the second ends the wizard, as this computer will not run
// the machine.
void ShowWizardPageUseMachine(WizardController&, Window& w) {
  OptionPage(w, 101, {{3687, 30, 80, "0101_Zarn_und_PC.gif", 158}, {3688, 30, 80, "0101_PC.gif", 158}},
             texts::kRunMachineWithThisPc, 45, 50, {}, texts::kCommissioningDecision);
  w.ShowHintBubble(36);
}

void ShowWizardPageEStopNotice(WizardController&, Window& w) {
  PicturePage(w, 115, Pic("0115_NotAusSchalter.gif"), 15, LoadResText(texts::kEmergencyOffRequired), 48, 260,
              texts::kEmergencyOffNote);
}

// The first row leads to the model list on page 104, the second to the lathe page 103, where the
// wizard ends.
void ShowWizardPageMachineKind(WizardController&, Window& w) {
  OptionPage(w, 102, {{4832, 15, 150, "0102_Zarn.gif", 190}, {4833, 15, 100, "0102_DrehMaschine.gif", 160}},
             texts::kWhichMachineKind, 47, 46, {}, texts::kMachineKind);
}

// Opens the support topic and then shows the page beside it. Next closes the wizard from here,
// which is why its tool tip is replaced at the end.
void ShowWizardPageLatheSetup(WizardController&, Window& w) {
  gWizardPage = 103;
  const std::string text = LoadResText(texts::kSetUpLatheWithHotline);
  w.Host().ShowHelpTopic(kSupportTopic);
  w.HideWizardPageControls();
  PlaceImage(w, w.Bild[0], Pic("0103_DrehMaschine.gif"), 14, 100, 250, 250);
  PlaceText(w.FrageLabel[0], 10, 52, 256, 60, text);
  Frame(w, 254, 224, {true, true, true, false});
  Finish(w, texts::kSetUpLathe);
  w.CmdNext->setToolTip(Q(LoadResText(texts::kEndsWizardTip)));
}

// Saving (the first row) applies the model's defaults and then saves the technology defaults, in
// that order; the second row closes without either.
void ShowWizardPageSuccess(WizardController&, Window& w) {
  OptionPage(w, 130, {{4788, 15, 140, "_Diskette.gif", 140}, {4789, 15, 140, "_Diskette_gestrichen.gif", 140}},
             texts::kCommissioningDoneSave, 50, 48, {true, true, true, false}, texts::kCommissioningDone);
}

// Reached by cancelling rather than through the transition table, so this procedure does the
// history step itself that Next does for the other pages.
void ShowWizardPageAborted(WizardController&, Window& w) {
  // Hidden while it is rebuilt; the closing step shows the window again.
  w.hide();
  // This must come before the page number is overwritten: when page 118 is cancelled, 118 goes on
  // the history. The bound is then at least 1 when the buttons are placed below.
  gWizardHistory.push_back(gWizardPage);
  gWizardPage = 131;
  const std::string text = LoadResText(texts::kWizardCancelled);
  w.HideWizardPageControls();
  w.HilfePopUpButton->setText(Q(LoadResText(texts::kHotline)));
  w.HilfePopUpButton->move(110, 125);
  w.HilfePopUpButton->show();
  PlaceImage(w, w.Bild[0], Pic("_Telefon.gif"), 21, 138, 250, 250);
  PlaceText(w.FrageLabel[0], 10, 47, 256, 85, text);
  Frame(w, 314, 284, {false, true, true, true});
  // The picture placed after the button was raised above it, so the button has to be brought to
  // the front again.
  w.HilfePopUpButton->raise();
  Finish(w, texts::kCommissioningCancelled);
  w.TopLabel[1]->setStyleSheet("color: rgb(0, 110, 170);");
  w.TopLabel[1]->setGeometry(10, 5, 200, w.TopLabel[1]->height());
  w.CmdAbbrechen->setToolTip(Q(LoadResText(texts::kEndsWizardTip)));
}

// ---- Machine identification --------------------------------------------------

void ShowWizardPageMachineModel(WizardController&, Window& w) {
  gWizardPage = 104;
  QComboBox* list = w.Combo[0];
  {
    // Without the blocker, clearing and refilling the list would send change signals as if the
    // user had picked an entry.
    const QSignalBlocker quiet(list);
    list->clear();
    // Ten captions in a row of ids give positions 0 .. 9, and position p stands for model p + 1,
    // so the ids have to stay in model order.
    for (int32_t id = 4817; id <= 4826; ++id) list->addItem(Q(LoadResText(id)));
    const int p = WizardAnswer(104);
    // A stored -1, or a position beyond the list, leaves no entry selected instead of falling back
    // to the first.
    list->setCurrentIndex(p >= 0 && p <= 9 ? p : -1);
  }
  const int p = list->currentIndex();
  // Position 3 loads "0104_Modell4.gif". Without a selection no picture is loaded.
  if (p >= 0 && p <= 9) w.LoadPicture(w.Bild[0], gWizardPictureFolder + "0104_Modell" + std::to_string(p + 1) + ".gif");
  const std::string question = LoadResText(texts::kWhichMachine);
  list->setGeometry(14, 77, 250, list->sizeHint().height());
  list->show();
  w.Bild[0]->setGeometry(14, 117, 250, 250);
  w.Bild[0]->show();
  w.Bild[0]->raise();
  PlaceText(w.FrageLabel[0], 10, 47, 256, 25, question);
  Frame(w, 416, 386, {});
  Finish(w, texts::kMachineChoice);
}

void ShowWizardPageSerialNumber(WizardController& wizard, Window& w) {
  gWizardPage = 106;
  const int model = ModelNumber();
  // An unknown model (0) gets the question as well, since nothing rules out that its number is
  // missing.
  if (model != 0 && model != 1 && model != 4) {
    // Only models 1 and 4 can lack the number: the page passes itself over.
    WizardNextPage(wizard);
    // Next has put page 106 on the history, although the user never saw it. The slot is taken off
    // so that Back does not lead to a page that would pass itself over again.
    if (WizardHistoryUpper() > 0) gWizardHistory.pop_back();
    // Written after Next on purpose: the row it took may have recorded 0, depending on how the
    // option buttons stood, and that would claim a missing number.
    gWizardSerialNumber = -1;
    // The following page is already on show, so laying out this one now would draw over it.
    return;
  }
  OptionPictureRowsPage(
      w, 106, {{4812, 15, 120, "0106_SN_gefunden.gif", 158}, {4813, 15, 120, "0106_SN_keine.gif", 158}}, 277,
      LoadResText(texts::kLookForSerialNumber), 50, "0106_Standard.gif", 95, 250, 463, texts::kFindSerialNumber);
}

void ShowWizardPageCableHint(WizardController&, Window& w) {
  gWizardPage = 111;
  const std::string text = LoadResText(texts::kConnectSerialCable);
  PlaceImage(w, w.Bild[0], Pic("0111_PC_und_Com_und_USBAdapter.gif"), 14, 125, 250, 450);
  PlaceText(w.FrageLabel[0], 10, 47, 256, 35, text);
  PlaceText(w.FrageLabel[1], 10, 79, 256, 29, LoadResText(texts::kUsbNeedsAdapter));
  Frame(w, 494, 464, {});
  Finish(w, texts::kPortOnPc);
}

// The picture follows the model group: 1 and 4 standard, 2 the A5, 7 to 10 portal, and 3, 5 and 6
// the remaining one. An unknown model places no picture.
void ShowWizardPageStatusPanel(WizardController&, Window& w) {
  gWizardPage = 125;
  w.HideWizardPageControls();
  const std::string text = LoadResText(texts::kStatusPanelNote);
  const int model = ModelNumber();
  // The picture for model 2 gets a box 450 high instead of 250, and the page and its buttons move
  // down by 50 to match.
  const bool tall = model == 2;
  // The test for 7 and above has to come before the one for any known model, or the portal models
  // would get the picture of 3, 5 and 6.
  const char* picture = model == 1 || model == 4 ? "0125_StatusPanelStandard.gif"
                        : model == 2             ? "0125_StatusPanelA5.gif"
                        : model >= 7             ? "0125_StatusPanelPortal.gif"
                        : model != 0             ? "0125_StatusPanelMassiv.gif"
                                                 : nullptr;
  if (picture != nullptr) PlaceImage(w, w.Bild[0], Pic(picture), 14, 96, 250, tall ? 450 : 250);
  PlaceText(w.FrageLabel[0], 10, 50, 256, 53, text);
  Frame(w, tall ? 445 : 395, tall ? 415 : 365, {});
  Finish(w, texts::kStatusPanelNoteTitle);
}

// Both options lead to page 108, so the answer is stored but does not change the path.
void ShowWizardPagePowerLed(WizardController&, Window& w) {
  OptionPictureRowsPage(
      w, 107, {{4808, 15, 140, "0107_gruene_LED_an.gif", 158}, {4809, 15, 140, "0107_gruene_LED_aus.gif", 158}}, 200,
      LoadResText(texts::kSwitchOnAndWatch), 46, "0107_Netzschalter.gif", 90, 100, 390, texts::kElectronicsCheck);
}

void ShowWizardPageEStopCheck(WizardController&, Window& w) {
  gWizardPage = 108;
  PicturePage(w, 108, Pic("0108_NotHaltSchalter.gif"), 18, FormatResText1(texts::kCheckEmergencyStop, "FREI"), 43, 95,
              texts::kEmergencyStopCheckTitle);
}

// One model group's pictures and their places. The first field is added to both the page height
// and the bottom of the buttons: with 146 the page is 543 high and the buttons end at 513.
struct ConnectPictures {
  int extra;
  const char* main;
  int mainTop, mainHeight;
  const char* cable;
  int cableLeft, cableTop;
  const char* plug;
  int plugLeft, plugTop;
};

void ShowWizardPageConnectMachine(WizardController&, Window& w) {
  gWizardPage = 105;
  w.HideWizardPageControls();
  const std::string text = LoadResText(texts::kConnectMachine);
  static constexpr ConnectPictures kStandard{141, "0105_AnschlussStandard.gif", 97, 250,
                                             "0105_Seriell_vertikal_rechts.gif", 32, 305,
                                             "0105_Stecker_vertikal_links.gif", 144, 305};
  static constexpr ConnectPictures kA5{146, "0105_AnschlussStandardA5.gif", 97, 450, "0105_Seriell_horizontal.gif",
                                       94, 258, "0105_Stecker_horizontal.gif", 94, 413};
  static constexpr ConnectPictures kMassiv{141, "0105_AnschlussMassiv.gif", 93, 250,
                                           "0105_Seriell_vertikal_links.gif", 113, 307,
                                           "0105_Stecker_vertikal_rechts.gif", 28, 307};
  static constexpr ConnectPictures kPortal{110, "0105_AnschlussPortal.gif", 93, 250,
                                           "0105_Seriell_vertikal_links.gif", 135, 273,
                                           "0105_Stecker_vertikal_rechts.gif", 50, 273};
  const int model = ModelNumber();
  // The same model groups, tested in the same order, as on the status panel page; a new model has
  // to be sorted into both.
  const ConnectPictures* row = model == 1 || model == 4 ? &kStandard
                               : model == 2             ? &kA5
                               : model >= 7             ? &kPortal
                               : model != 0             ? &kMassiv
                                                        : nullptr;
  // With an unknown model the page keeps its base height of 397 and shows the text without
  // connection pictures.
  const int extra = row != nullptr ? row->extra : 0;
  if (row != nullptr) {
    // The main picture goes first, because the cable and the plug overlap its lower part and have
    // to lie above it: in the standard set it spans 97 to 347 and the others start at 305.
    PlaceImage(w, w.Bild[0], Pic(row->main), 14, row->mainTop, 250, row->mainHeight);
    PlaceImage(w, w.Bild[1], Pic(row->cable), row->cableLeft, row->cableTop, 250, 250);
    PlaceImage(w, w.Bild[3], Pic(row->plug), row->plugLeft, row->plugTop, 250, 250);
  }
  PlaceText(w.FrageLabel[0], 10, 50, 256, 55, text);
  Frame(w, 397 + extra, 367 + extra, {});
  Finish(w, texts::kConnectionToMachine);
}

// ---- Port and connection test ------------------------------------------------

void ShowWizardPagePortChoice(WizardController&, Window& w) {
  gWizardPage = 109;
  QComboBox* list = w.Combo[0];
  {
    // Refilling the list must not be taken for a choice by the user.
    const QSignalBlocker quiet(list);
    list->clear();
    // Refreshed before the entries are built, as their texts are put together per port in the loop
    // below.
    RefreshZarnPortDevices();
    // The width has to be set before the style option copies the list's rectangle; otherwise the
    // room for the entries would be measured from the old width.
    list->setGeometry(14, 120, 250, list->sizeHint().height());
    // A device name longer than the list shows its start and its end, the
    // middle elided; the entry's tool tip holds it whole.
    QStyleOptionComboBox option;
    option.initFrom(list);
    const int room =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width();
    // Port n sits at position n - 1, the relation that Next relies on when it turns the position
    // back into a port number.
    for (int16_t n = 1; n <= 4; ++n) {
      const QString entry = Q(ZarnPortListEntry(FormatResText1(texts::kComPortOrUsb, std::to_string(n)), n));
      list->addItem(list->fontMetrics().elidedText(entry, Qt::ElideMiddle, room));
      list->setItemData(n - 1, entry, Qt::ToolTipRole);
    }
    // Taken from the recorded port rather than from the page's answer: port 3 selects position 2,
    // and 0, before a choice, selects COM1.
    list->setCurrentIndex(gWizardPort >= 1 && gWizardPort <= 4 ? gWizardPort - 1 : 0);
    // The list's own tip is set here for the entry preselected above, since the blocked signals
    // announced no change.
    list->setToolTip(list->itemData(list->currentIndex(), Qt::ToolTipRole).toString());
  }
  list->show();
  PlaceImage(w, w.Bild[0], Pic("0109_PC_und_Com.gif"), 14, 165, 250, 250);
  PlaceText(w.FrageLabel[0], 10, 47, 256, 40, LoadResText(texts::kChooseSerialPort));
  PlaceText(w.FrageLabel[1], 10, 80, 256, 29, LoadResText(texts::kUnsureJustTry));
  Frame(w, 379, 349, {});
  Finish(w, texts::kIdentifyPort);
}

// Machine thread: two connection attempts on the device; the second's
// outcome counts for the controller. Either attempt that met the
// controller's emergency-stop state (its alert raises the abort request)
// marks the test as stopped, so the user is asked to check the switch.
int16_t RunConnectionTest(const std::string& device) {
  int16_t result = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    ZarnSerialPort& serial = ZarnSerial();
    // A port left open by an earlier attempt is closed before another device is assigned to it.
    if (serial.IsOpen()) serial.Close();
    // Drops the found bit of the first attempt but keeps its stop bit. A first result of 3 becomes
    // 2, and a second attempt that connects without a stop makes it 3 again.
    result &= kStoppedBit;
    // A port outside 1 .. 4 has no device and never reaches the transport.
    if (device.empty()) continue;
    serial.SetCommPort(device);
    // Abort flag and pending stop request are both cleared, so that only what happens during this
    // attempt counts as a stop.
    gZarnAbortRequested = 0;
    TakeZarnStopRequest();
    ConnectControllerForWizard();
    if (gZarnConnected == -1) result |= kFoundBit;
    if (gZarnAbortRequested != 0) result |= kStoppedBit;
    // Cleared once it has been read, so the abort does not carry over into the next attempt or a
    // later machine job.
    gZarnAbortRequested = 0;
  }
  return result;
}

// The page is brought up before the job is started, so the user sees the waiting text while the
// port is tried.
void ShowWizardPageConnectionTest(WizardController& wizard, Window& w) {
  gWizardPage = 112;
  PlaceText(w.FrageLabel[0], 10, 47, 256, 65, LoadResText(texts::kTestingPortPleaseWait));
  TestFrame(w, 157, 135, 105);
  w.TopLabel[3]->setText(Q(LoadResText(texts::kPortTest)));
  w.ShowAndPlace();
  gWizardTestStopped = 0;
  // The port is marked before its result is known. When no controller answers, these marks decide
  // between page 127, which leads to another port, and the hotline page 113 once all four were
  // tried.
  switch (gWizardPort) {
    case 1: gWizardPort1Tried = -1; break;
    case 2: gWizardPort2Tried = -1; break;
    case 3: gWizardPort3Tried = -1; break;
    case 4: gWizardPort4Tried = -1; break;
    default: break;
  }
  RefreshZarnPortDevices();
  // Looked up here and copied into the job, so the machine thread does not read the wizard's port
  // choice.
  const std::string device = ZarnSerialDeviceOf(gWizardPort);
  // The fallback 0 has neither bit set: without a machine job the test counts as not found and not
  // stopped.
  RunTest(wizard, w, [device] { return RunConnectionTest(device); }, 0, [&wizard](int16_t r) {
    gWizardControllerFound = (r & kFoundBit) ? -1 : 0;
    gWizardTestStopped = (r & kStoppedBit) ? -1 : 0;
    // Called after both flags are written, because the rows of page 112 are chosen by them.
    WizardNextPage(wizard);
  });
}

void ShowWizardPagePortNotFound(WizardController&, Window& w) {
  gWizardPage = 127;
  PlaceText(w.FrageLabel[0], 10, 47, 256, 50, LoadResText(texts::kChosenPortNotFound));
  // A port that never opened says which device and why, below the page's
  // text; the page grows by the lines that takes.
  int extra = 0;
  if (const std::string problem = ZarnPortProblem(gWizardPort); !problem.empty()) {
    // The label needs its text before its height for a width of 256 can be measured; the measured
    // height then goes into the final placing.
    w.FrageLabel[1]->setText(Q(problem));
    const int h = w.FrageLabel[1]->heightForWidth(256);
    PlaceText(w.FrageLabel[1], 10, 95, 256, h, problem);
    // Five pixels of space below the message. A height of 32 gives 37, which makes the window 179
    // high and the region 157; without a message they stay at 142 and 120.
    extra = h + 5;
  }
  w.SetWindowHeight(120 + extra);
  w.resize(kWizardWindowWidth, 142 + extra);
  w.PlaceWizardButtons(PlaceWizardButtons(90 + extra, true, true, true, true, WizardHistoryUpper()));
  Finish(w, texts::kPortNotFound);
}

// The first row goes back to the connection test on page 112, the second gives up and leads to the
// hotline page 113.
void ShowWizardPageEStopRetry(WizardController&, Window& w) {
  OptionPictureRowsPage(w, 110,
                        {{4750, 15, 140, "0110_Fragezeichen.gif", 158}, {4751, 15, 140, "_Wizard_Ausstieg.gif", 158}},
                        198, FormatResText1(texts::kCheckEmergencyStopAgain, "FREI"), 48, "0110_NotHaltSchalter.gif",
                        90, 100, 384, texts::kEmergencyStopCheck);
}

// The hotline pages 113 and 122: help topic first, phone picture, no Cancel,
// and Next ends the wizard.
void HotlinePage(Window& w, int32_t page, int32_t textId, int textTop, int textHeight, int pictureTop, int height) {
  gWizardPage = page;
  const std::string text = LoadResText(textId);
  w.Host().ShowHelpTopic(kSupportTopic);
  w.HideWizardPageControls();
  PlaceImage(w, w.Bild[0], Pic("_Telefon.gif"), 14, pictureTop, 250, 250);
  PlaceText(w.FrageLabel[0], 10, textTop, 256, textHeight, text);
  // The buttons end 30 above the bottom, so the caller gives the height alone: 283 on page 113
  // puts them at 253.
  Frame(w, height, height - 30, {true, true, true, false});
  Finish(w, texts::kHotlineNote);
  w.CmdNext->setToolTip(Q(LoadResText(texts::kEndsWizardTip)));
}

void ShowWizardPageConnectionHotline(WizardController&, Window& w) {
  HotlinePage(w, 113, texts::kProblemsWithPortOrTest, 49, 52, 101, 283);
}

// ---- Homing ------------------------------------------------------------------

void ShowWizardPageHomingNotice(WizardController&, Window& w) {
  const bool portal = PortalModel();
  PicturePage(w, 126, Pic(portal ? "_HomeLaufPortal.gif" : "_HomeLaufNeutral.gif"), 15,
              LoadResText(texts::kPortFoundHomingNext), 45, portal ? 185 : 255, texts::kHomingAnnouncement);
}

// Pages 114 and 119: the text, the stop button with the focus, no
// navigation; the pointer kept on the button until the returned guard goes.
std::shared_ptr<Confinement> ShowStopButtonPage(Window& w, int32_t page, int32_t text, QPushButton* button,
                                                int32_t title) {
  gWizardPage = page;
  PlaceText(w.FrageLabel[0], 10, 47, 256, 65, LoadResText(text));
  button->move(100, 87);
  button->show();
  button->raise();
  // Region and height are the same here, unlike on page 112, because the stop button takes up the
  // space below the text.
  TestFrame(w, 157, 157, 127);
  Finish(w, title);
  // The window is made the active one so that the button's focus is the
  // keyboard's: every key then lands on it.
  w.activateWindow();
  button->setFocus();
  // Built last, as a widget has to be visible to grab the mouse. It is shared because the
  // callbacks are kept in std::function, which must be copyable, while the guard inside is not;
  // the grab lasts until the last share is gone.
  return std::make_shared<Confinement>(w, button);
}

void ShowWizardPageHomingTest(WizardController& wizard, Window& w) {
  auto confinement = ShowStopButtonPage(w, 114, texts::kHomingPleaseWait, w.NotAusHome, texts::kHomingTest);
  // Cleared before the run, so a stop from the connection test or an earlier homing is not taken
  // for this one.
  gWizardTestStopped = 0;
  // The fallback is -1, not 0: when no machine job can run, the homing counts as stopped and leads
  // to the decision on page 124 instead of on to the spindle.
  RunTest(
      wizard, w,
      [] {
        // A request left over from an earlier job would otherwise be read below as a stop of this
        // run.
        gZarnAbortRequested = 0;
        TakeZarnStopRequest();
        int16_t err = 0;
        RunZarnReferenceRun(7, err);
        // An error and a stop by the user give the same result; page 124 asks what to do in either
        // case.
        const bool stopped = err != 0 || gZarnAbortRequested != 0;
        gZarnAbortRequested = 0;
        return static_cast<int16_t>(stopped ? -1 : 0);
      },
      -1,
      [&wizard, confinement](int16_t stopped) mutable {
        // Let go of the pointer whatever the run's outcome.
        confinement.reset();
        // Has to be set before Next, which goes to page 124 when it is not 0 and to page 118
        // otherwise. The row to page 124 clears the flag again.
        gWizardTestStopped = stopped;
        WizardNextPage(wizard);
      });
}

// The first row repeats the homing on page 114, the second leads to the hotline page 113. The
// portal measures move the rows up by 88, as its picture is flatter.
void ShowWizardPageHomingDecision(WizardController&, Window& w) {
  const bool portal = PortalModel();
  OptionPictureRowsPage(w, 124,
                        {{4754, 15, 140, "0124_HomeLaufWeiter.gif", 158}, {4755, 15, 140, "_Wizard_Ausstieg.gif", 158}},
                        portal ? 260 : 348, LoadResText(texts::kFinishHomingIfPossible), 52,
                        portal ? "_HomeLaufPortal.gif" : "_HomeLaufNeutral.gif", portal ? 80 : 85, portal ? 185 : 250,
                        portal ? 430 : 518, texts::kHomingDecision);
}

// ---- Spindle -----------------------------------------------------------------

void ShowWizardPageSpindleChoice(WizardController&, Window& w) {
  OptionPage(w, 118,
             {{4778, 15, 140, "0118_MetaboSpindel.gif", 160},
              {4779, 15, 140, "0118_SchnellFrequenzSpindel.gif", 150},
              {4780, 15, 140, "0118_DrehStromSpindel.gif", 158},
              {4781, 15, 140, "0118_FrageZeichenSpindel.gif", 150}},
             texts::kWhichUnitInstalled, 48, 50, {}, texts::kSpindleChoice);
}

void ShowWizardPageDustExtraction(WizardController&, Window& w) {
  PicturePage(w, 116, Pic("0116_AbsaugSet.jpg"), 20, LoadResText(texts::kDustExtractionTip), 50, 260,
              texts::kDustExtractionNote);
}
void ShowWizardPageGuardShield(WizardController&, Window& w) {
  PicturePage(w, 117, Pic("0117_SchutzSchild.jpg"), 15, LoadResText(texts::kMountShield), 45, 260, texts::kShieldNote);
}
// The last of the three notices shown for the first spindle kind alone; its path joins the others
// on page 123.
void ShowWizardPageMotorSwitch(WizardController&, Window& w) {
  PicturePage(w, 129, Pic("0129_MetaboSchalter.jpg"), 15, LoadResText(texts::kCheckMetaboSlider), 60, 260,
              texts::kMetaboSlider);
}
// The spindle test starts as soon as the next page is on show, so this is the last chance to
// cancel before the motor is switched on.
void ShowWizardPageSpindleTestNotice(WizardController&, Window& w) {
  PicturePage(w, 128, Pic("0128_SpindelEinWarnung.gif"), 20, LoadResText(texts::kMotorTestNext), 60, 250,
              texts::kSpindleTestAnnouncement);
}

// Two texts stand on this page, the second 39 below the first (48 and 87), so it uses its own
// layout instead of the shared picture page.
void ShowWizardPageSpeedHint(WizardController&, Window& w) {
  gWizardPage = 123;
  w.ApplyLayout(LayoutWizardInputPageTwoTexts(
      {}, Pic("0123_SpindelDrehzahlSteuerungen.gif"), 260, LoadResText(texts::kSetMotorSpeedLow),
      LoadResText(texts::kSpeedDialDependsOnMotor), 48, 87, 30, {}, WizardHistoryUpper()));
  Finish(w, texts::kSpeedNote);
}

// Machine thread: relay on, the wait, the saved byte back. A switch-off
// that fails is followed by all relays off; when that fails too the result
// says so.
int16_t RunSpindleTest(int16_t bit) {
  // The whole byte is saved before it is changed, so the switch-off can put back the other outputs
  // exactly as they were.
  gWizardSavedOutputs = gZarnOutputFlags;
  // A stop left from earlier must not end this test; one raised after the
  // switch-on ends the wait at once.
  gZarnAbortRequested = 0;
  TakeZarnStopRequest();
  // The outputs are active low: clearing a bit switches its relay on. From 255, the mask 0x20
  // gives 223.
  gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags & ~bit);
  int16_t err = 0;
  SendZarnOutputState(err);
  WizardSpindleTestWait(kSpindleTestMs);
  // A stop that ended the wait has done its work; it is cleared so that it is not still pending
  // when the switch-off is sent.
  gZarnAbortRequested = 0;
  TakeZarnStopRequest();
  // Restoring the saved byte sets the bit again, as the caller starts this job only when the bit
  // was set, that is with the relay off.
  gZarnOutputFlags = gWizardSavedOutputs;
  SendZarnOutputState(err);
  if (err == 0) return kSpindleTested;
  // With every bit set, each relay is off. This gives up the saved state of the other outputs in
  // order to get the motor stopped.
  gZarnOutputFlags = 255;
  SendZarnOutputState(err);
  return err == 0 ? kSpindleTested : kSpindleOffFailed;
}

void ShowWizardPageSpindleTest(WizardController& wizard, Window& w) {
  auto confinement = ShowStopButtonPage(w, 119, texts::kSpindleOnOffPleaseWait, w.NotAusSpindel, texts::kSpindleTest);
  int16_t bit = 0, relay = 0;
  // Relay number and mask belong together: relay r has the mask 1 << (r - 1), so 6 goes with 0x20
  // and 2 with 0x02. Another kind leaves both at 0, and no test is run.
  if (gWizardSpindleKind == "Metabo") bit = 0x20, relay = 6;
  else if (gWizardSpindleKind == "Schnellfrequenzspindel" || gWizardSpindleKind == "Drehstromspindel") bit = 0x02, relay = 2;
  gWizardSpindleOffFailed = 0;
  // One callback serves the skipped and the real test, so letting go of the pointer and moving on
  // happen the same way in both.
  auto done = [&wizard, confinement, relay](int16_t r) mutable {
    confinement.reset();
    // A skipped test leaves the relay found by an earlier one in place.
    if (r != kSpindleUntested) gWizardSpindleRelay = relay;
    // Must be written before Next: -1 makes page 119 lead to the hotline page 122, and 0 leads to
    // the question on page 120.
    gWizardSpindleOffFailed = r == kSpindleOffFailed ? -1 : 0;
    WizardNextPage(wizard);
  };
  // No test for another unit, nor when the relay is on already.
  if (bit == 0 || (gZarnOutputFlags & bit) == 0) {
    // Queued like a job's result, so this procedure has returned before the next page is shown.
    QMetaObject::invokeMethod(&w, [done]() mutable { done(kSpindleUntested); }, Qt::QueuedConnection);
    return;
  }
  RunTest(wizard, w, [bit] { return RunSpindleTest(bit); }, kSpindleUntested, done);
}

// Yes leads to the success page 130, no to the hotline page 122.
void ShowWizardPageSpindleQuestion(WizardController&, Window& w) {
  OptionPage(w, 120,
             {{3687, 20, 140, "0120_Spindel_drehte.gif", 180}, {3688, 20, 140, "0120_Spindel_drehte_nicht.gif", 180}},
             texts::kDidMotorStartAndStop, 48, 47, {}, texts::kSpindleQuestion);
}

// Built without the shared option page because the hotline button has to fit between question and
// rows. Saving applies the model's defaults, but unlike on page 130 the technology defaults are
// not saved.
void ShowWizardPageSpecialSpindleDone(WizardController&, Window& w) {
  gWizardPage = 121;
  w.ApplyLayout(LayoutWizardOptionPage(
      Rows({{4788, 15, 140, "_Diskette.gif", 140}, {4789, 15, 140, "_Diskette_gestrichen.gif", 140}}),
      LoadResText(texts::kSpecialUnitsViaHotline), 45, 92, {true, true, true, false}, WizardHistoryUpper()));
  w.HilfePopUpButton->setText(Q(LoadResText(texts::kHotline)));
  w.HilfePopUpButton->move(110, 110);
  w.HilfePopUpButton->show();
  // Brought to the front so that nothing placed by the layout covers it.
  w.HilfePopUpButton->raise();
  SelectStored(w, 121);
  Finish(w, texts::kCommissioningDone);
}

void ShowWizardPageSpindleHotline(WizardController&, Window& w) {
  HotlinePage(w, 122, texts::kProblemsWithSpindle, 52, 50, 102, 284);
  // The page also serves users whose motor did not run as expected; the warning is added only when
  // the relays could not be switched off.
  if (gWizardSpindleOffFailed == 0) return;
  // The relays may still be on: the user must switch the machine off.
  PlaceText(w.FrageLabel[1], 10, 102, 256, 48, LoadResText(texts::kSpindleOffFailed));
  w.FrageLabel[1]->setStyleSheet("color: rgb(200, 0, 0); font-weight: bold;");
}

// Each number has to equal the one its procedure stores as the current page, since Next looks up
// its row by the stored number. A page added to the transition table needs its entry here too.
constexpr WizardPageProcedure kPages[] = {
    {100, ShowWizardPageBrowserHint},     {101, ShowWizardPageUseMachine},
    {102, ShowWizardPageMachineKind},     {103, ShowWizardPageLatheSetup},
    {104, ShowWizardPageMachineModel},    {105, ShowWizardPageConnectMachine},
    {106, ShowWizardPageSerialNumber},    {107, ShowWizardPagePowerLed},
    {108, ShowWizardPageEStopCheck},      {109, ShowWizardPagePortChoice},
    {110, ShowWizardPageEStopRetry},      {111, ShowWizardPageCableHint},
    {112, ShowWizardPageConnectionTest},  {113, ShowWizardPageConnectionHotline},
    {114, ShowWizardPageHomingTest},      {115, ShowWizardPageEStopNotice},
    {116, ShowWizardPageDustExtraction},  {117, ShowWizardPageGuardShield},
    {118, ShowWizardPageSpindleChoice},   {119, ShowWizardPageSpindleTest},
    {120, ShowWizardPageSpindleQuestion}, {121, ShowWizardPageSpecialSpindleDone},
    {122, ShowWizardPageSpindleHotline},  {123, ShowWizardPageSpeedHint},
    {124, ShowWizardPageHomingDecision},  {125, ShowWizardPageStatusPanel},
    {126, ShowWizardPageHomingNotice},    {127, ShowWizardPagePortNotFound},
    {128, ShowWizardPageSpindleTestNotice}, {129, ShowWizardPageMotorSwitch},
    {130, ShowWizardPageSuccess},         {131, ShowWizardPageAborted},
};

}  // namespace

// The span refers to the constant array above, so it stays valid for the whole run.
std::span<const WizardPageProcedure> CommissioningPageProcedures() { return kPages; }
