// The part-design pages: what to create, which shape, the reference point,
// the circle's centre and radius, and whether to design more.
#include <array>

#include <QStringListModel>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "wizard/layouts.h"
#include "wizard/reference_list.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_controller.h"

namespace {


// Texts of the pages.
constexpr int32_t kShapeTitle = 9852, kWhatToCreate = 9853, kSimpleShape = 9854, kCurve = 9855;
constexpr int32_t kWhichKind = 9856, kRoundShape = 9857, kAngularShape = 9858, kChooseShape = 9859;
constexpr int32_t kPoint = 1244, kCircle = 1228, kEllipse = 1312, kSlot = 1248, kArc = 1232;
constexpr int32_t kMoreTitle = 9871, kMoreQuestion = 9872, kYes = 9873, kNoTechnology = 9874, kNoSave = 9875;

// One choosable line of an option page. The caption is a text id, loaded when the page is shown;
// picture is a bare file name that gets gWizardPictureFolder in front. An option with enabled
// false still has its row laid out but cannot be chosen.
struct OptionPageRow {
  int32_t caption;
  int32_t left, width;
  const char* picture;
  int32_t pictureLeft;
  bool enabled;
};

// A whole option page as data. A row's position is also its index in the window's Option array and
// the number compared with the stored answer, so reordering rows changes what a stored answer
// means. The span only refers to the rows, so they must outlive the page; the constexpr arrays
// below do.
struct OptionPage {
  int32_t page, title, question;
  std::span<const OptionPageRow> rows;
};

constexpr OptionPageRow kPartKindRows[] = {
    {kSimpleShape, 30, 100, "FreieFormen2.gif", 144, true},
    {kCurve, 30, 100, "Kurven2.gif", 144, false},
};
constexpr OptionPageRow kFormKindRows[] = {
    {kRoundShape, 30, 100, "RundeFormen2.gif", 144, true},
    {kAngularShape, 30, 100, "EckigeForm2.gif", 144, false},
};
constexpr OptionPageRow kShapeRows[] = {
    {kPoint, 30, 120, "Punkt2.gif", 150, false},   {kCircle, 30, 120, "Kreis2.gif", 155, true},
    {kEllipse, 30, 120, "Ellipse.gif", 153, false}, {kSlot, 30, 120, "Langloch.gif", 158, false},
    {kArc, 30, 120, "Bogen2.gif", 154, false},
};
constexpr OptionPageRow kMoreRows[] = {
    {kYes, 20, 130, "EllipseBleistift.gif", 156, true},
    {kNoTechnology, 20, 130, "Vorschub2.gif", 156, true},
    {kNoSave, 20, 130, "_Wizard_Ausstieg.gif", 156, true},
};

constexpr OptionPage kPartKind{4, kShapeTitle, kWhatToCreate, kPartKindRows};
constexpr OptionPage kFormKind{5, kShapeTitle, kWhichKind, kFormKindRows};
constexpr OptionPage kShapeChoice{10, kShapeTitle, kChooseShape, kShapeRows};
constexpr OptionPage kDesignMore{13, kMoreTitle, kMoreQuestion, kMoreRows};

// Height of the reference list's closed box.
constexpr int kListHeight = 22;
// Options the pages enable or disable.
constexpr int kStatedOptions = 7;

// Turns a page description into a laid-out window: the texts are loaded, the layout is applied,
// then the chosen option, the title and the enabled states are set on top of it, and the window is
// shown last.
void ShowOptionPage(frmWizard1& w, const OptionPage& page) {
  gWizardPage = page.page;
  std::vector<WizardOptionRow> rows;
  for (const OptionPageRow& r : page.rows)
    rows.push_back({LoadResText(r.caption), r.left, r.width, gWizardPictureFolder + r.picture, r.pictureLeft});
  w.ApplyLayout(LayoutWizardOptionPage(rows, LoadResText(page.question), 50, 35, {}, WizardHistoryUpper()));
  const auto count = static_cast<int>(page.rows.size());
  // This is also asked about options past the last row, because the final loop runs to
  // kStatedOptions. The count test answers false for those before rows is indexed.
  auto enabled = [&](int i) { return i < count && page.rows[static_cast<size_t>(i)].enabled; };
  // The stored answer, unless it names an option that cannot be chosen: then
  // the first that can, so Next always leads on.
  int chosen = WizardAnswer(page.page);
  // On the shape page only row 1, the circle, is enabled. A stored answer of 0 therefore fails the
  // test, the loop stops at i = 1 and the circle is checked; a stored 1 is kept as it is.
  if (!enabled(chosen))
    for (int i = 0; i < count; ++i)
      if (enabled(i)) {
        chosen = i;
        break;
      }
  if (chosen >= 0 && chosen < kWizardRows) w.Option[static_cast<size_t>(chosen)]->setChecked(true);
  w.TopLabel[3]->setText(ResQ(page.title));
  // All kStatedOptions options are set, not just the page's own, so no enabled state survives from
  // an earlier page. With two rows, as on page 4, options 2 to 6 end up disabled.
  for (int i = 0; i < kStatedOptions; ++i) w.Option[static_cast<size_t>(i)]->setEnabled(enabled(i));
  w.ShowAndPlace();
}

// Shared by the two circle pages, which differ in rows, picture, question and positions but carry
// the same title. The caller passes markTop because the reference mark is placed by hand and is
// not part of the rows given to the layout.
void ShowInputPage(frmWizard1& w, int32_t page, std::span<const WizardInputRow> rows, const char* picture,
                   int32_t pictureRoom, int32_t question, int32_t contentTop, int32_t markTop) {
  gWizardPage = page;
  w.ApplyLayout(LayoutWizardInputPage(rows, gWizardPictureFolder + picture, pictureRoom, LoadResText(question),
                                      contentTop, {}, WizardHistoryUpper()));
  QLabel* mark = w.Label[10];
  mark->setText(ResQ(texts::kReferenceMark));
  mark->move(57, markTop);
  mark->resize(100, mark->height());
  mark->show();
  // Raising puts the mark above its sibling widgets, so a picture in the same parent cannot cover
  // it.
  mark->raise();
  w.TopLabel[3]->setText(ResQ(texts::kCircleTitle));
  w.ShowAndPlace();
}

void ShowWizardPagePartKind(WizardController&, frmWizard1& w) { ShowOptionPage(w, kPartKind); }
void ShowWizardPageFormKind(WizardController&, frmWizard1& w) { ShowOptionPage(w, kFormKind); }
void ShowWizardPageShapeChoice(WizardController&, frmWizard1& w) { ShowOptionPage(w, kShapeChoice); }
void ShowWizardPageDesignMore(WizardController&, frmWizard1& w) { ShowOptionPage(w, kDesignMore); }

void ShowWizardPageCircleCentre(WizardController&, frmWizard1& w) {
  const std::array<WizardInputRow, 2> rows{{
      {36, 97, LoadResText(texts::kXColon), 12, 50, LoadResText(texts::kMmShort), 30},
      {36, 122, LoadResText(texts::kYColon), 12, 50, LoadResText(texts::kMmShort), 30},
  }};
  ShowInputPage(w, 40, rows, "KreisMP.gif", 250, texts::kCentreQuestion, 56, 338);
}

void ShowWizardPageCircleRadius(WizardController&, frmWizard1& w) {
  const std::array<WizardInputRow, 1> rows{
      {{107, 84, LoadResText(texts::kRadiusColon), 36, 50, LoadResText(texts::kMmShort), 30}}};
  ShowInputPage(w, 41, rows, "KreisRadius.gif", 245, texts::kRadiusQuestion, 58, 329);
}

// Unlike the other pages here, this one applies no computed layout: it hides the previous page's
// controls and then places the list, the two texts and the buttons itself. Whatever it needs must
// therefore be shown explicitly after the hiding.
void ShowWizardPageReferencePoint(WizardController&, frmWizard1& w) {
  gWizardPage = 12;
  w.HideWizardPageControls();
  QComboBox* list = w.Combo[0];
  std::vector<WizardReferenceEntry> entries = CollectWizardReferenceEntries();
  {
    // Clearing the list, swapping its model and setting the index would each be able to signal a
    // selection change while list and entries do not match yet. The blocker ends with this block,
    // and Combo_Click then runs once on the finished state.
    const QSignalBlocker quiet(list);
    list->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(entries.size() + 1));
    // The zero point takes position 0, so entry n of the collected references stands at list
    // position n + 1. Even with no entries the list has this one line to select.
    items << ResQ(WizardReferenceZeroTitleId());
    // One title per type, fetched once.
    std::array<QString, 64> titles;
    // Marks which titles are loaded, so 500 entries of one type cost a single text lookup. A flag
    // is used rather than an empty title, which would be looked up again each time.
    std::array<bool, 64> fetched{};
    for (const WizardReferenceEntry& e : entries) {
      const auto t = static_cast<size_t>(e.type);
      // Types from 64 up do not fit the cache and are looked up per entry. A negative type becomes
      // a huge size_t in the cast and takes that path too, so it never indexes the arrays.
      if (t < titles.size()) {
        if (!fetched[t]) {
          titles[t] = ResQ(WizardReferenceTitleId(e.type));
          fetched[t] = true;
        }
        items << titles[t];
      } else {
        items << ResQ(WizardReferenceTitleId(e.type));
      }
    }
    // One model for the whole list: a large drawing is not added item by item.
    list->setModel(new QStringListModel(items, list));
    // The entries are moved away here, so this has to stay after the loop that reads them, and
    // before Combo_Click, so that the click finds the window holding the entries of the new list.
    w.SetReferenceEntries(std::move(entries));
    list->setCurrentIndex(0);
  }
  // Position 0 as a click: the drawing repainted, no element marked.
  w.Combo_Click();
  // The height of one line, not measured from the entries.
  list->setGeometry(14, 120, 250, kListHeight);
  list->show();
  w.FrageLabel[0]->setGeometry(10, 47, 256, 40);
  w.FrageLabel[0]->setText(ResQ(texts::kReferenceQuestion));
  w.FrageLabel[1]->setGeometry(10, 70, 256, 29);
  w.FrageLabel[1]->setText(ResQ(texts::kReferenceNotice));
  // The two boxes overlap: the first covers y 47 to 86 and the second starts at 70. Raising them
  // in array order leaves the second on top.
  for (QLabel* label : w.FrageLabel) {
    label->setEnabled(true);
    label->show();
    label->raise();
  }
  w.SetWindowHeight(193);
  w.PlaceWizardButtons(PlaceWizardButtons(163, true, true, true, true, WizardHistoryUpper()));
  w.TopLabel[3]->setText(ResQ(texts::kReferenceTitle));
  // This page offers a list and no options, so the options an earlier page enabled are switched
  // off.
  for (int i = 0; i < kStatedOptions; ++i) w.Option[static_cast<size_t>(i)]->setEnabled(false);
  w.ShowAndPlace();
}

// Each number here must equal the one its procedure stores in gWizardPage, since the controller
// finds the procedure by this number. The order of the rows does not matter as long as no number
// occurs twice.
constexpr WizardPageProcedure kPages[] = {
    {4, ShowWizardPagePartKind},      {5, ShowWizardPageFormKind},      {10, ShowWizardPageShapeChoice},
    {12, ShowWizardPageReferencePoint}, {13, ShowWizardPageDesignMore}, {40, ShowWizardPageCircleCentre},
    {41, ShowWizardPageCircleRadius},
};

}  // namespace

std::span<const WizardPageProcedure> PartDesignPageProcedures() { return kPages; }
