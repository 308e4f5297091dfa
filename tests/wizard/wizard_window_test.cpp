// The wizard window offscreen: the part-design road clicked through, the
// head, the shape, the buttons, the reference list and its mark, the
// starters' tool states, the busy lock and the pointer's confinement.
#include <gtest/gtest.h>


#include <map>

#include "core/records/element_record.h"
#include "core/state.h"
#include "drawing/commands/state.h"
#include "support/element_store_fixture.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_controller.h"
#include "wizard/ui/wizard_pictures.h"
#include "recording_host.h"
#include "wizard_app.h"
#include "wizard_elements.h"
#include "wizard_screen_fixture.h"

namespace {

// Drives the window by clicking its own buttons and reads the outcome from its widgets, from the
// wizard's globals such as gWizardPage and gWizardHistory, and from the calls the recording host
// has logged. The fixture gives each test a new controller and a reset wizard state. W()
// dereferences the controller's window, so a test starts the wizard before using it. Where a rule
// depends only on the page number, the test writes gWizardPage itself instead of walking to that
// page.
ElementRecord Element(int16_t type, int32_t runSeq = 0) { return WizardTestElement(type, runSeq); }

class WizardWindow : public WizardScreenTest {
 protected:
  // QPushButton::click() does nothing on a disabled button, so a step the page does not allow
  // shows up as an unchanged gWizardPage in the check that follows.
  void Next() { W().CmdNext->click(); }
  void Back() { W().CmdBack->click(); }
};

TEST_F(WizardWindow, ThePartDesignRoadEndsTheWizard) {
  wizard->StartPartDesign();
  ASSERT_TRUE(wizard->IsOpen());
  EXPECT_EQ(gWizardPage, 4);
  EXPECT_TRUE(W().isVisible());
  EXPECT_EQ(W().TopLabel[0]->text(), "Bauteilentwurf");
  EXPECT_EQ(W().TopLabel[1]->text(), "(4)");
  EXPECT_EQ(W().TopLabel[3]->text(), "Bauteilform wählen");
  // PageGrowth is taken off wherever heights or vertical places are compared with fixed numbers,
  // so the expected values are those of the page's own layout: 251 here, 449 on page 10, 193 on
  // page 12.
  EXPECT_EQ(W().height() - W().PageGrowth(), 251);
  EXPECT_FALSE(W().CmdBack->isVisible());
  EXPECT_TRUE(W().Option[0]->isChecked());
  EXPECT_FALSE(W().Option[1]->isEnabled());
  EXPECT_FALSE(W().Bild[0]->pixmap().isNull());

  Next();
  EXPECT_EQ(gWizardPage, 5);
  EXPECT_TRUE(W().CmdBack->isVisible());
  EXPECT_TRUE(W().CmdNext->isEnabled());
  Next();
  ASSERT_EQ(gWizardPage, 10);
  EXPECT_EQ(W().height() - W().PageGrowth(), 449);
  // The first option that can be chosen, not the disabled point.
  EXPECT_TRUE(W().Option[1]->isChecked());
  EXPECT_FALSE(W().Option[0]->isEnabled());
  Next();
  ASSERT_EQ(gWizardPage, 12);
  EXPECT_EQ(gWizardShapeType, 2);
  // The store is empty in this test, so the drawing's zero point is the only reference offered.
  ASSERT_EQ(W().Combo[0]->count(), 1);
  EXPECT_EQ(W().Combo[0]->itemText(0), "Nullpunkt (linke untere Ecke der Zeichenfläche)");
  EXPECT_EQ(W().height() - W().PageGrowth(), 193);
  Next();
  ASSERT_EQ(gWizardPage, 40);
  // The field keeps its size and its place beside its label, which is as
  // wide as its text needs.
  EXPECT_EQ(W().EingabeDbl[0]->size(), QSize(50, 19));
  // QRect::right() is left + width - 1, so a difference of 4 leaves 3 free pixels: a label whose
  // last pixel is 59 has its field starting at 63, with 60 to 62 between them.
  EXPECT_EQ(W().EingabeDbl[0]->x() - W().Label[0]->geometry().right(), 4);
  EXPECT_EQ(W().EingabeDbl[0]->y() - W().PageGrowth(), 195);
  EXPECT_EQ(W().EingabeDbl[0]->value(), 0.0);
  EXPECT_EQ(W().Label[10]->text(), "(Bezugspunkt)");
  // "X:" at left 50, "Y:" 25 pixels lower; each unit 3 pixels right of its field.
  EXPECT_EQ(W().Label[0]->text(), "X:");
  EXPECT_EQ(W().Label[1]->text(), "Y:");
  for (size_t row : {0u, 1u}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(W().Label[row]->x(), 50);
    EXPECT_EQ(W().LabelEinheit[row]->x() - W().EingabeDbl[row]->geometry().right(), 4);
    EXPECT_EQ(W().EingabeDbl[row]->y() - W().Label[row]->y(), -4);
  }
  EXPECT_EQ(W().Label[1]->y() - W().Label[0]->y(), 25);
  // A value other than 0 has to stand here, or the check after Back could not tell a reset field
  // from one that was never touched.
  W().EingabeDbl[0]->setValue(12.5);
  Next();
  ASSERT_EQ(gWizardPage, 41);
  EXPECT_EQ(W().Label[0]->text(), "Radius:");
  EXPECT_EQ(W().Label[0]->x(), 121);
  EXPECT_EQ(W().EingabeDbl[0]->x() - W().Label[0]->geometry().right(), 4);
  EXPECT_FALSE(W().Label[1]->isVisible());
  Back();
  ASSERT_EQ(gWizardPage, 40);
  // Every showing starts from 0.
  EXPECT_EQ(W().EingabeDbl[0]->value(), 0.0);
  Next();
  Next();
  ASSERT_EQ(gWizardPage, 13);
  // The history holds the pages already left, after a leading 0, and not page 13 on show. Page 40
  // was shown twice but stands here once, since Back took its entry out again.
  EXPECT_EQ(gWizardHistory, (std::vector<int32_t>{0, 4, 5, 10, 12, 40, 41}));
  // Page 13 is the end of the road: Next closes the wizard and cuts the history back to its
  // leading 0.
  Next();
  EXPECT_FALSE(wizard->IsOpen());
  EXPECT_EQ(gWizardHistory, (std::vector<int32_t>{0}));
  // A later run preselects the earlier answers.
  wizard->StartPartDesign();
  Next();
  Next();
  EXPECT_TRUE(W().Option[1]->isChecked());
}

TEST_F(WizardWindow, TheShapeCutsTheCornersAndTheHeadNamesTheKind) {
  wizard->StartPartDesign();
  const QRegion mask = W().mask();
  // The window is 277 pixels wide and page 4 is 251 high without growth, so (276, 250) is that
  // area's last pixel. The left edge is not straight either: (0, 100) is cut away while (2, 125)
  // belongs to the window.
  EXPECT_FALSE(mask.contains(QPoint(2, 2)));
  EXPECT_FALSE(mask.contains(QPoint(276, 250)));
  EXPECT_FALSE(mask.contains(QPoint(0, 100)));
  EXPECT_TRUE(mask.contains(QPoint(138, 100)));
  EXPECT_TRUE(mask.contains(QPoint(2, 125)));
  // The first entry spells out std::pair because the list's element type is deduced from it; the
  // others can then be plain braces. "Drehen" covers a kind without a title: both title labels
  // become empty while the page number stays.
  for (auto [kind, title] : {std::pair{"Inbetriebnahme", "Inbetriebnahme"}, {"Zeichnung", "Bauteilentwurf"},
                             {"Drehen", ""}}) {
    gWizardKind = kind;
    W().UpdateHeadLabels();
    EXPECT_EQ(W().TopLabel[0]->text().toStdString(), title);
    EXPECT_EQ(W().TopLabel[2]->text().toStdString(), title);
    EXPECT_EQ(W().TopLabel[1]->text(), "(4)");
  }
}

TEST_F(WizardWindow, ChoosingAReferenceMarksThatElementAfterTheRepaint) {
  AppendElement(Element(1));                              // 1
  for (int k = 1; k <= 4; ++k) AppendElement(Element(4, k));  // 2..5
  AppendElement(Element(2));                              // 6
  wizard->StartPartDesign();
  Next();
  Next();
  Next();
  ASSERT_EQ(gWizardPage, 12);
  QComboBox* list = W().Combo[0];
  // Six elements give four entries: the zero point, the line, the polygon and the circle. The four
  // type 4 records with runSeq 1 to 4 form one run and share a single entry.
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->itemText(1), "Gerade");
  EXPECT_EQ(list->itemText(2), "Polygon");
  EXPECT_EQ(list->itemText(3), "Kreis");
  // No highlight yet, because the preselected entry is the zero point, which is not an element.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"redraw"}));
  host.calls.clear();
  // Entry 2 is the polygon in places 2 to 5, and the mark goes to 5, the last element of its run.
  // The log also fixes the order, with the redraw before the highlight.
  list->setCurrentIndex(2);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"redraw", "highlight -1 5"}));
  host.calls.clear();
  list->setCurrentIndex(3);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"redraw", "highlight -1 6"}));
}

TEST_F(WizardWindow, CommissioningLocksTheMachineToolsUntilTheWizardCloses) {
  // Static, so that the lambda below can set it without a capture; only a lambda without captures
  // converts to a plain function pointer.
  static bool shown = false;
  static constexpr WizardPageProcedure kStub[] = {{100, [](WizardController&, frmWizard1& w) {
                                                     gWizardPage = 100;
                                                     shown = true;
                                                     w.ApplyLayout(LayoutWizardPicturePage(
                                                         "", 20, "", 60, 95, {}, WizardHistoryUpper()));
                                                     w.ShowAndPlace();
                                                   }}};
  // The page has to be added before the start, which shows page 100 at once.
  wizard->AddPages(kStub);
  wizard->StartCommissioning();
  ASSERT_TRUE(shown);
  EXPECT_EQ(W().TopLabel[0]->text(), "Inbetriebnahme");
  EXPECT_FALSE(host.tools[2001]);
  EXPECT_FALSE(host.tools[2202]);
  EXPECT_FALSE(host.tools[2400]);
  // Tool 4010 is not among those the wizard locks.
  EXPECT_TRUE(host.tools[4010]);
  // A second start brings the open wizard to the front and changes nothing.
  gWizardHistory = {0, 100};
  // The history set by hand and the commissioning kind would both change if this call began a new
  // run.
  wizard->StartPartDesign();
  EXPECT_EQ(gWizardKind, kWizardKindCommissioning);
  EXPECT_EQ(gWizardHistory, (std::vector<int32_t>{0, 100}));
  CloseWizard(*wizard);
  EXPECT_TRUE(host.tools[2001]);
  // Tool 2202 was already disabled before the start. Closing gives back the state each tool had
  // and does not simply enable them all.
  EXPECT_FALSE(host.tools[2202]);
  EXPECT_TRUE(host.tools[2400]);
  EXPECT_TRUE(gWizardToolStates.empty());
}

// A sequence whose first page has no show procedure yet shows nothing and
// locks nothing.
TEST_F(WizardWindow, ACommissioningCancelledAtOnceGivesTheToolsBack) {
  wizard->StartCommissioning();
  ASSERT_TRUE(wizard->IsOpen());
  EXPECT_EQ(gWizardPage, 100);
  // The first Abbrechen only leads to the abort page, 131; the second one, on that page, closes
  // the wizard.
  W().CmdAbbrechen->click();
  EXPECT_EQ(gWizardPage, 131);
  W().CmdAbbrechen->click();
  EXPECT_FALSE(wizard->IsOpen());
  EXPECT_TRUE(host.tools[2001]);
  EXPECT_FALSE(host.tools[2202]);
  EXPECT_TRUE(gWizardToolStates.empty());
  EXPECT_EQ(gWizardHistory, (std::vector<int32_t>{0}));
}

TEST_F(WizardWindow, WhileAMachineJobRunsTheButtonsAreGoneAndRefused) {
  wizard->StartPartDesign();
  Next();
  gWizardMachineBusy = -1;
  // The flags are all true, so the busy state alone accounts for the buttons being hidden and
  // disabled.
  W().PlaceWizardButtons(PlaceWizardButtons(200, true, true, true, true, WizardHistoryUpper()));
  for (QPushButton* b : {W().CmdBack, W().CmdAbbrechen, W().CmdFragezeichen, W().CmdNext}) {
    EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  }
  // Clicks that still arrive (a key, a queued event) move nothing.
  W().CmdNext->setEnabled(true);
  W().CmdNext->click();
  W().CmdFragezeichen->setEnabled(true);
  W().CmdFragezeichen->click();
  EXPECT_EQ(gWizardPage, 5);
  EXPECT_TRUE(host.calls.empty());
  gWizardMachineBusy = 0;
  // The button is still hidden, as nothing has placed it again, but click() only needs it enabled.
  // The same click that was refused above now reaches the host.
  W().CmdFragezeichen->click();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"help"}));
}

// Notes each rectangle and counts each attempt to release; releaseWorks set to false plays a
// platform that refuses to let the pointer go.
class RecordingConfiner final : public PointerConfiner {
 public:
  bool Confine(const WizardScreenRect& r) override {
    confined.push_back(r);
    return true;
  }
  bool Release() override {
    ++releases;
    return releaseWorks;
  }
  std::vector<WizardScreenRect> confined;
  int releases = 0;
  bool releaseWorks = true;
};

TEST_F(WizardWindow, ThePointerIsKeptOnTheStopButtonAndAlwaysLetGo) {
  wizard->StartPartDesign();
  frmWizard1& w = W();
  w.NotAusHome->setGeometry(40, 120, 200, 60);
  RecordingConfiner confiner;
  // Page 114 is one on which the pointer is confined; on page 12, further down, the same call
  // confines nothing. The guard releases the pointer when its block ends.
  gWizardPage = 114;
  { auto guard = w.ClipCursorToWizardEStop(confiner); }
  ASSERT_EQ(confiner.confined.size(), 1u);
  // The rectangle is left, top, right, bottom on the screen: the window's position plus the
  // button's place in it, with 40 + 200 = 240 and 120 + 60 = 180.
  EXPECT_EQ(confiner.confined[0], (WizardScreenRect{w.x() + 40, w.y() + 120, w.x() + 240, w.y() + 180}));
  EXPECT_EQ(confiner.releases, 1);
  // A release the platform keeps refusing is tried ten times and reported.
  confiner.releaseWorks = false;
  { auto guard = w.ClipCursorToWizardEStop(confiner); }
  // One release from the first guard and ten refused ones from the second make 11; the ten
  // failures together raise a single message box.
  EXPECT_EQ(confiner.releases, 11);
  EXPECT_EQ(ui.boxes.size(), 1u);
  ui.boxes.clear();
  gWizardPage = 12;
  { auto guard = w.ClipCursorToWizardEStop(confiner); }
  EXPECT_EQ(confiner.confined.size(), 2u);
}

TEST_F(WizardWindow, TheModelListShowsTheModelsPicture) {
  wizard->StartPartDesign();
  frmWizard1& w = W();
  gWizardPage = 104;
  for (int i = 1; i <= 10; ++i) w.Combo[0]->addItem(QString("Modell %1").arg(i));
  // Index 2 is the third entry, "Modell 3", hence the file 0104_Modell3.gif.
  w.Combo[0]->setCurrentIndex(2);
  EXPECT_EQ(w.Bild[0]->pixmap().toImage(), WizardPicture(gWizardPictureFolder + "0104_Modell3.gif").toImage());
  // Needed beside the comparison, because two null images compare equal and a missing file would
  // pass it.
  EXPECT_FALSE(w.Bild[0]->pixmap().isNull());
}

TEST_F(WizardWindow, AMissingOrBrokenPictureIsEmpty) {
  // The text starts with a GIF signature but has no image data behind it, so the file is found and
  // only the decoding fails.
  const std::string broken = folders.WriteFile("broken.gif", "GIF89a no picture");
  EXPECT_TRUE(WizardPicture(folders.program() + "/none.gif").isNull());
  EXPECT_TRUE(WizardPicture(broken).isNull());
  EXPECT_FALSE(WizardPicture(folders.program() + "/wizard/Kreis2.gif").isNull());
  EXPECT_EQ(WizardPicture(folders.program() + "/wizard/Kreis2.gif").size(), QSize(100, 50));
}

}  // namespace
