// The customise dialog and its two name dialogs on the offscreen platform:
// the band buttons by kind, the name checks, new, rename, delete and reset,
// the close by button or frame, the capture of the section layout, and a
// command dragged from the command list onto a user toolbar.
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include "core/state.h"
#include "platform/commandbar/command_bar_layout.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "platform_qt/commandbar/customize_lists.h"
#include "support/test_ports.h"
#include "ui/bars_fixture.h"
#include "ui/icon_bar.h"
#include "ui/main_bars.h"
#include "platform/commandbar/customize_ops.h"
#include "ui/section_bars.h"
#include "ui/section_window.h"
#include "ui/state.h"
#include "ui/status_popup.h"
#include "ui/toolbar_rules.h"
#include "ui/ui/frm_customize.h"
#include "ui/ui/toolbar_name_dialog.h"

namespace {

// Runs step on the modal dialog that the next call opens.
void OnNextModal(std::function<void(ToolbarNameDialog&)> step) {
  // The timer fires only once an event loop runs, and the next loop is the dialog's own. The step
  // must therefore be queued before the call that opens the dialog, because that call does not
  // return until the dialog closes.
  QTimer::singleShot(0, [step] {
    auto* dialog = dynamic_cast<ToolbarNameDialog*>(QApplication::activeModalWidget());
    // When the active modal widget is not a name dialog, the visible top-level windows are
    // searched for one instead.
    if (dialog == nullptr) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<ToolbarNameDialog*>(w); d != nullptr && d->isVisible()) dialog = d;
    }
    ASSERT_NE(dialog, nullptr);
    step(*dialog);
  });
}

// The bars with their view and everything the customise dialog calls back into. Resets and mode
// ends are recorded and also carried out, so a test can check both the call and its effect on the
// bars.
class CustomizeDialog : public ::testing::Test {
 protected:
  BarsRig rig;
  QMainWindow window;
  CommandBarView view{rig.bar, window};
  // Message boxes end up in this recorder instead of on the screen, and their answers can be
  // scripted, so no test waits for a person.
  RecordingUi& ui = DefaultTestPorts().ui;
  std::vector<std::string> resets;
  int ends = 0;

  void SetUp() override {
    rig.bar.changed = [this](int32_t id) { view.Changed(id); };
    view.Rebuild();
  }
  // A dialog that a test left open is closed here, while the bars and the view it points to still
  // exist. Its deletion is deferred, so it is forced at once instead of waiting for an event loop.
  void TearDown() override {
    if (frmCustomize* dialog = frmCustomize::Loaded()) {
      dialog->btnClose_Click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    rig.bar.changed = nullptr;
  }
  // The target holds plain pointers to fixture members, so the dialog must be gone before the
  // fixture is; TearDown sees to that.
  frmCustomize& Open() {
    CustomizeTarget target;
    target.bar = &rig.bar;
    target.view = &view;
    target.owner = &window;
    // The band name is noted before the real reset runs, which lets a test tell which bands were
    // reset and how often.
    target.reset = [this](const std::string& band) {
      resets.push_back(band);
      abMain_Reset(rig.ctx, band);
    };
    target.customizeEnd = [this] {
      ++ends;
      abMain_CustomizeEnd(rig.ctx, true);
    };
    return EnterCustomizeMode(target);
  }
  void Select(frmCustomize& dialog, const std::string& band) { dialog.custListBands->SelectBand(band); }
};

TEST_F(CustomizeDialog, TheBandButtonsFollowTheSelectedBandsKind) {
  frmCustomize& dialog = Open();
  EXPECT_TRUE(view.InCustomizeMode());
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Anpassen");
  // Before any band is selected there is nothing to rename or delete.
  EXPECT_FALSE(dialog.btnRename->isEnabled());
  EXPECT_FALSE(dialog.btnDelete->isEnabled());
  // One band of each kind is added directly to the model, so the list must be refreshed before it
  // can select them.
  for (const auto& [name, kind] : {std::pair{"bKind2", 2}, std::pair{"bKind3", 3}, std::pair{"bKind1", 1}}) {
    CommandBand& band = rig.bar.AddBand(name);
    band.caption = std::string("Art ") + name;
    band.kind = static_cast<int16_t>(kind);
  }
  dialog.custListBands->Refresh();
  struct Case {
    const char* band;
    bool renameAndDelete;
  };
  // Kinds 1 and 2 can be renamed and deleted, kind 3 and the built-in icon bar can only be reset.
  // The cases alternate, so every step has to switch all three buttons.
  for (const Case& c : {Case{"bKind1", true}, Case{kBandMainIconMenu, false}, Case{"bKind2", true},
                        Case{"bKind3", false}}) {
    Select(dialog, c.band);
    EXPECT_EQ(dialog.btnRename->isEnabled(), c.renameAndDelete) << c.band;
    EXPECT_EQ(dialog.btnDelete->isEnabled(), c.renameAndDelete) << c.band;
    EXPECT_EQ(dialog.btnReset->isEnabled(), !c.renameAndDelete) << c.band;
    EXPECT_TRUE(dialog.btnNew->isEnabled());
    EXPECT_TRUE(dialog.btnSaveAs->isEnabled());
  }
  // The last case left bKind3 selected; it has the caption "Art bKind3", yet no name is handed out
  // for a band of that kind.
  EXPECT_EQ(dialog.SelectedBandName(), "");
  dialog.tabStrip->setCurrentIndex(1);
  EXPECT_FALSE(dialog.picTabs[0]->isVisible());
  EXPECT_TRUE(dialog.picTabs[1]->isVisible());
}

TEST_F(CustomizeDialog, InCustomizeModeAClickOnABarToolOnlyPicksIt) {
  std::vector<int32_t> clicked;
  // Replaces the click callback, so any command that slips through while customising is noticed.
  view.toolClicked = [&](int32_t id) { clicked.push_back(id); };
  frmCustomize& dialog = Open();
  window.resize(900, 700);
  window.show();
  QApplication::processEvents();
  // The action still fires in customise mode, but the view passes it to the dialog as the picked
  // tool instead of reporting a click.
  view.ActionOfTool(1012)->trigger();
  EXPECT_EQ(dialog.ActiveCustomizeTool(), 1012);
  // A header label: the press picks it and opens no category.
  QWidget* header = nullptr;
  // A tool can have widgets on several bars; the one on the icon bar is meant.
  for (QWidget* w : view.WidgetsOfTool(905))
    if (view.BarOfBand(kBandMainIconMenu)->isAncestorOf(w)) header = w;
  ASSERT_NE(header, nullptr);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), header->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(header, &press);
  EXPECT_EQ(dialog.ActiveCustomizeTool(), 905);
  EXPECT_FALSE(rig.bar.FindTool(905)->checked);
  EXPECT_TRUE(clicked.empty());
  // Leaving the mode must bring the normal behaviour back: the action that only picked before now
  // reports its click.
  dialog.btnClose_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  view.ActionOfTool(1012)->trigger();
  EXPECT_EQ(clicked, (std::vector<int32_t>{1012}));
}

TEST_F(CustomizeDialog, TheNameChecksRefuseEmptyAndUsedNames) {
  AddUserToolbar(rig.bar, "Private Symbolleiste 1");
  struct Case {
    const char* typed;
    int32_t refusal;
    const char* accepted;
  };
  // 3070 refuses an empty name, 3069 one in use, 0 accepts. Blanks are cut at both ends and kept
  // inside, so "  Neue  Leiste " becomes "Neue  Leiste". Case counts, which is why the lower-case
  // spelling of a used name is accepted. Captions of built-in bars are taken as well.
  const Case cases[] = {
      {"   ", 3070, ""},
      {"", 3070, ""},
      {"Private Symbolleiste 1", 3069, ""},
      {"  Private Symbolleiste 1 ", 3069, ""},
      {"private symbolleiste 1", 0, "private symbolleiste 1"},
      {"  Neue  Leiste ", 0, "Neue  Leiste"},
      {"Icon-Menü", 3069, ""},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a refusal is seen to hand back no name.
    std::string accepted;
    EXPECT_EQ(CheckToolbarName(rig.bar, c.typed, accepted), c.refusal) << c.typed;
    EXPECT_EQ(accepted, c.accepted) << c.typed;
  }
  // In the dialog: the message, the dialog stays open.
  frmNewToolbar dialog;
  // One step plays the whole conversation: a used name, a blank one, then a good one. The dialog
  // stays open until the last.
  OnNextModal([this](ToolbarNameDialog& d) {
    EXPECT_EQ(d.txtToolbarName->text().toStdString(), "Private Symbolleiste 1");
    d.btnOk_Click();  // the default name is in use
    EXPECT_TRUE(d.isVisible());
    d.txtToolbarName->setText("  ");
    d.btnOk_Click();
    EXPECT_TRUE(d.isVisible());
    d.txtToolbarName->setText(" Zweite ");
    d.btnOk_Click();
  });
  // Runs the dialog until it closes; the step queued above is executed inside this call.
  dialog.ShowNewToolbar(&rig.bar, nullptr);
  // The name comes back without the blanks typed around it.
  EXPECT_EQ(dialog.ToolbarName(), "Zweite");
  // Two refusals give two boxes, in the order of the attempts; the accepted name shows none.
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].prompt,
            "Es existiert bereits eine Symbolleiste mit diesem Namen.\nBitte geben Sie einen anderen Namen ein.");
  EXPECT_EQ(ui.boxes[1].prompt, "Es muss ein Name für die Symbolleiste eingegeben werden.");
  EXPECT_EQ(ui.boxes[1].flags, kMbIconExclamation);
}

TEST_F(CustomizeDialog, CancelAndTheFrameHandBackTheEmptyName) {
  // Round 0 uses the Cancel button, round 1 closes the window by its frame.
  for (int how = 0; how < 2; ++how) {
    frmRenameToolbar dialog;
    dialog.SetToolbarName("Alt");
    OnNextModal([how](ToolbarNameDialog& d) {
      d.txtToolbarName->setText("Neu");
      if (how == 0)
        d.btnCancel_Click();
      else
        d.close();
    });
    dialog.RenameToolbar(&rig.bar, nullptr);
    // Neither the old name nor the typed one comes back. The empty name is how a caller recognises
    // that the user gave up.
    EXPECT_EQ(dialog.ToolbarName(), "") << how;
  }
}

// Every control of the two tab pages lies inside its page and apart from
// the others, and the pages above the Schliessen button.
TEST_F(CustomizeDialog, EveryControlLiesInsideItsPageAndApartFromTheOthers) {
  frmCustomize& dialog = Open();
  // Lets the layout settle, since the positions below mean nothing before that.
  QApplication::processEvents();
  for (QWidget* page : dialog.picTabs) {
    // Direct children only: the inner parts of a list or field naturally lie over their own parent
    // and would be reported as overlaps.
    const QList<QWidget*> controls = page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(controls.isEmpty());
    for (QWidget* c : controls) {
      // A child's geometry is given in its parent's coordinates, so it can be held directly
      // against the page's own rectangle.
      EXPECT_TRUE(page->contentsRect().contains(c->geometry()))
          << c->objectName().toStdString() << " in " << page->objectName().toStdString();
      for (QWidget* other : controls) {
        if (other != c) {
          EXPECT_FALSE(c->geometry().intersects(other->geometry()))
              << c->objectName().toStdString() << " over " << other->objectName().toStdString();
        }
      }
    }
    EXPECT_LE(page->geometry().bottom(), dialog.btnClose->geometry().top()) << page->objectName().toStdString();
  }
}

// The name dialogs: the text, the field under it and the buttons under the
// field, none over another.
TEST_F(CustomizeDialog, TheNameDialogsFieldStandsBetweenItsTextAndItsButtons) {
  // Round 0 is the dialog for a new toolbar, round 1 the one for renaming.
  for (int kind = 0; kind < 2; ++kind) {
    OnNextModal([kind](ToolbarNameDialog& d) {
      const QRect text = d.Label1->geometry(), field = d.txtToolbarName->geometry();
      const QRect ok = d.btnOk->geometry(), cancel = d.btnCancel->geometry();
      EXPECT_LE(text.bottom(), field.top()) << kind;
      EXPECT_LE(field.bottom(), ok.top()) << kind;
      EXPECT_LE(field.bottom(), cancel.top()) << kind;
      EXPECT_FALSE(ok.intersects(cancel)) << kind;
      EXPECT_GE(field.width(), d.width() / 2) << "the field spans the dialog";
      // Closes the dialog, without which the call that opened it would never return.
      d.btnCancel_Click();
    });
    if (kind == 0) {
      frmNewToolbar dialog;
      dialog.ShowNewToolbar(&rig.bar, nullptr);
    } else {
      frmRenameToolbar dialog;
      dialog.SetToolbarName("Alt");
      dialog.RenameToolbar(&rig.bar, nullptr);
    }
  }
}

TEST_F(CustomizeDialog, NewRenameAndDeleteWorkOnTheUsersToolbar) {
  frmCustomize& dialog = Open();
  // Both counts are taken before anything is added and serve as the baseline for the checks below.
  const int32_t bands = rig.bar.BandCount();
  const int listed = dialog.custListBands->count();
  // Cancel adds nothing.
  OnNextModal([](ToolbarNameDialog& d) { d.btnCancel_Click(); });
  // Blocks until the queued step has pressed a button.
  dialog.btnNew_Click();
  EXPECT_EQ(rig.bar.BandCount(), bands);
  // Accepts the offered name as it stands, which works because no toolbar uses it yet.
  OnNextModal([](ToolbarNameDialog& d) { d.btnOk_Click(); });
  dialog.btnNew_Click();
  ASSERT_EQ(rig.bar.BandCount(), bands + 1);
  // A new band goes to the end of the list, so its index equals the old count.
  const CommandBand& own = rig.bar.BandAt(bands);
  EXPECT_EQ(own.caption, "Private Symbolleiste 1");
  // Kind 1 marks a toolbar made by the user, one of the kinds that can be renamed and deleted.
  EXPECT_EQ(own.kind, 1);
  EXPECT_NE(own.flags & kBandFlagCustomise, 0);
  EXPECT_TRUE(own.tools.empty());
  // The name is copied because it has to outlast the band. It is the fixed key: renaming changes
  // only the caption, so the band is still found under it afterwards.
  const std::string ownName = own.name;
  Select(dialog, ownName);
  EXPECT_EQ(dialog.SelectedBandName(), "Private Symbolleiste 1");
  // The unchanged name is in use; then a new one.
  OnNextModal([](ToolbarNameDialog& d) {
    EXPECT_EQ(d.txtToolbarName->text().toStdString(), "Private Symbolleiste 1");
    d.btnOk_Click();
    EXPECT_TRUE(d.isVisible());
    d.txtToolbarName->setText("Kai's \"Leiste\"");
    d.btnOk_Click();
  });
  // Offers the present name first; pressing OK on it unchanged is refused, since the toolbar
  // itself already uses it.
  dialog.btnRename_Click();
  EXPECT_EQ(rig.bar.FindBand(ownName)->caption, "Kai's \"Leiste\"");
  // The one box is that refusal; the second attempt went through silently.
  ASSERT_EQ(ui.boxes.size(), 1u);
  // Delete asks with the caption; No keeps the band, Yes removes it.
  Select(dialog, ownName);
  // The answers are used up in order: the first delete gets No, the second Yes.
  ui.ScriptAnswers({kAnswerNo, kAnswerYes});
  const std::string before = rig.bar.Dump();
  dialog.btnDelete_Click();
  // The recorder still holds the box from renaming at index 0, so the question about deleting is
  // number 1.
  ASSERT_EQ(ui.boxes.size(), 2u);
  // The caption is put into the question unchanged, with its own quotes inside the surrounding
  // ones.
  EXPECT_EQ(ui.boxes[1].prompt, "Wollen Sie die Symbolleiste 'Kai's \"Leiste\"' wirklich löschen?");
  EXPECT_EQ(ui.boxes[1].title, "Symbolleiste löschen");
  EXPECT_NE(rig.bar.FindBand(ownName), nullptr);
  dialog.btnDelete_Click();
  EXPECT_EQ(rig.bar.FindBand(ownName), nullptr);
  EXPECT_TRUE(resets.empty());  // a delete resets no other band
  // One toolbar was added and removed again, so the list is back at its starting length.
  EXPECT_EQ(dialog.custListBands->count(), listed);
  (void)before;
}

TEST_F(CustomizeDialog, ResetOfTheIconBarRestoresWhatItsBuilderBuilds) {
  // A second model filled by the same builder and never touched shows what a reset has to bring
  // back.
  CommandBarModel reference;
  ApplyMainBarLayout(reference, 0);
  const std::string built = SaveLayout(reference);
  frmCustomize& dialog = Open();
  // Moves and removals on the icon bar.
  CommandBand& icons = *rig.bar.FindBand(kBandMainIconMenu);
  // Changes both the order and the contents: a list a, b, c, d, e becomes d, e, a, b.
  std::rotate(icons.tools.begin(), icons.tools.begin() + 3, icons.tools.end());
  icons.tools.pop_back();
  Select(dialog, kBandMainIconMenu);
  dialog.btnReset_Click();
  // Exactly one reset, and for the selected band only.
  ASSERT_EQ(resets, (std::vector<std::string>{kBandMainIconMenu}));
  // The id lists are compared, so a tool in the wrong place fails just as a missing one does.
  EXPECT_EQ(rig.bar.FindBand(kBandMainIconMenu)->tools, reference.FindBand(kBandMainIconMenu)->tools);
  (void)built;
}

TEST_F(CustomizeDialog, ClosingByTheFrameOrEscapeIsTheSameAsSchliessen) {
  // Round 0 presses the button, round 1 closes the frame, round 2 presses Escape. Each round opens
  // the dialog anew, so customising must also be possible again after every way of leaving it.
  for (int how = 0; how < 3; ++how) {
    frmCustomize& dialog = Open();
    dialog.SetActiveCustomizeTool(1012);
    // Turns null when the dialog is deleted, which shows that closing destroys it rather than
    // hiding it.
    QPointer<frmCustomize> alive(&dialog);
    // A copy dropped on the icon bar goes back to its source at the end.
    rig.bar.InsertTool(*rig.bar.FindBand(kBandMainIconMenu), 21018, 0);
    if (how == 0) {
      dialog.btnClose_Click();
    } else if (how == 1) {
      dialog.close();
    } else {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&dialog, &escape);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << how;
    EXPECT_FALSE(view.InCustomizeMode()) << how;
    // One more per round: each way of closing runs the end callback exactly once, not once for the
    // button and again for the window.
    EXPECT_EQ(ends, how + 1);
    // While customising, a placed copy has its source's id plus 20000, so 21018 turns back into
    // 21018 - 20000 = 1018.
    EXPECT_EQ(rig.bar.FindBand(kBandMainIconMenu)->tools[0], 1018) << how;
  }
}

// A bare section window: the control on a main window with a placeholder
// drawing area.
class BareSectionHost final : public SectionWindowHost {
 public:
  CommandBarModel& SectionBar() override { return bar; }
  // Commands and the start of customising play no part in this test, so both do nothing.
  void RunSectionCommand(int32_t) override {}
  void BeginCustomizing() override {}
  // Counted, so the test can see the focus return to the section window.
  void FocusSectionWindow() override { ++focused; }
  CommandBarModel bar;
  int focused = 0;
};

TEST_F(CustomizeDialog, ClosingWithTheSectionWindowOpenCapturesItsLayoutForTheNextSave) {
  BareSectionHost section;
  SectionWindowLoaded(section);
  // Taken after loading, so that whatever loading itself stores is not mistaken for a capture.
  const std::vector<uint8_t> before = gSectionBarLayout;
  QMainWindow sectionWindow;
  CommandBarView sectionView(section.bar, sectionWindow);
  section.bar.changed = [&](int32_t id) { sectionView.Changed(id); };
  CustomizeTarget target;
  target.bar = &section.bar;
  target.view = &sectionView;
  // Ending the mode here runs the section window's own handler instead of the main bars' one; that
  // is where the layout is captured.
  target.customizeEnd = [&] { abSurfaceSchnitt_CustomizeEnd(section); };
  frmCustomize& dialog = EnterCustomizeMode(target);
  // Added straight to the model while the dialog is open, to have something new that the capture
  // must contain.
  CommandBand& own = AddUserToolbar(section.bar, "Schnitt-Leiste");
  section.bar.InsertTool(own, 21012);
  EXPECT_EQ(gSectionBarLayout, before);  // not before the dialog closes
  dialog.btnClose_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The layout is kept as bytes; as text it can be compared with a freshly saved one and searched
  // for the caption.
  const std::string stored(gSectionBarLayout.begin(), gSectionBarLayout.end());
  EXPECT_EQ(stored, SaveLayout(section.bar));
  EXPECT_NE(stored.find("Schnitt-Leiste"), std::string::npos);
  EXPECT_EQ(section.focused, 1);
  // Cut before the section window is closed, because the callback refers to a view local to this
  // test.
  section.bar.changed = nullptr;
  SectionWindowClosed(section);
}

TEST_F(CustomizeDialog, ACommandDraggedFromTheListLandsOnTheUsersToolbar) {
  frmCustomize& dialog = Open();
  // Copies the name, so nothing depends on the returned band reference while tools are added and
  // bars rebuilt.
  const std::string ownName = AddUserToolbar(rig.bar, "Private Symbolleiste 1").name;
  // Position -1 appends, so the bar starts as 21012, 21014 with a gap between them to aim at.
  PlaceToolOnBand(rig.bar, ownName, 21012, -1);
  PlaceToolOnBand(rig.bar, ownName, 21014, -1);
  window.resize(900, 700);
  // The window must be shown and laid out first, because the drop is aimed at a real position on
  // the bar.
  window.show();
  QApplication::processEvents();
  // The command list of the category "CAD Standard", its "Polygon".
  const std::string cad = rig.bar.FindTool(904)->caption;
  // A category is chosen by its text, which is the caption of header tool 904.
  dialog.custListTools->SetCategory(cad);
  QListWidgetItem* polygon = nullptr;
  // Each entry stores a tool id as user data, and it is the copy's id: 21028, not 1028.
  for (int i = 0; i < dialog.custListTools->count(); ++i)
    if (dialog.custListTools->item(i)->data(Qt::UserRole).toInt() == 21028) polygon = dialog.custListTools->item(i);
  ASSERT_NE(polygon, nullptr);
  // The list's own model makes the drag data, so the bar receives what a real drag would carry.
  // The caller owns the object, hence the unique_ptr.
  std::unique_ptr<QMimeData> data(dialog.custListTools->model()->mimeData({dialog.custListTools->indexFromItem(polygon)}));
  ASSERT_NE(data, nullptr);
  QToolBar* target = view.BarOfBand(ownName);
  ASSERT_NE(target, nullptr);
  // Dropped between the two tools already there.
  QWidget* second = nullptr;
  // Tool 21014 may have widgets elsewhere, so only the one on the target bar is taken.
  for (QWidget* w : view.WidgetsOfTool(21014))
    if (target->isAncestorOf(w)) second = w;
  ASSERT_NE(second, nullptr);
  // Two pixels inside the left edge of the second tool counts as before it, which puts the drop
  // between the two. The point is converted because the events go to the bar, not to the button.
  const QPoint at = second->mapTo(target, QPoint(2, second->height() / 2));
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  // The enter event comes before the drop, as in a real drag, and the bar has to accept it.
  QApplication::sendEvent(target, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_TRUE(drop.isAccepted());
  // The new id stands at index 1 and both neighbours keep their order.
  EXPECT_EQ(rig.bar.FindBand(ownName)->tools, (std::vector<int32_t>{21012, 21028, 21014}));
  EXPECT_NE(rig.bar.Dump().find("tools=21012,21028,21014"), std::string::npos);
  QApplication::processEvents();
  int onOwnBar = 0;
  // The bar is looked up again instead of reusing target, since the view may have rebuilt it after
  // the drop.
  for (QWidget* w : view.WidgetsOfTool(21028)) onOwnBar += view.BarOfBand(ownName)->isAncestorOf(w) ? 1 : 0;
  EXPECT_EQ(onOwnBar, 1);
  // The locked holding band and a bar out of customise mode take nothing.
  dialog.btnClose_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Closing the dialog may have replaced the bar, so its present widget is fetched.
  QToolBar* again = view.BarOfBand(ownName);
  QDropEvent late(QPointF(2, 2), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(again, &late);
  // The same data that was welcome a moment ago is now refused, and the band keeps its three
  // tools.
  EXPECT_FALSE(late.isAccepted());
  EXPECT_EQ(rig.bar.FindBand(ownName)->tools.size(), 3u);
}

}  // namespace
