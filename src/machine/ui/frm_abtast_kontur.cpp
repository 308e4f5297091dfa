// frmAbtastKontur: edge-contour settings and the lost-contour notice.
#include "machine/ui/frm_abtast_kontur.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/text/text_ids.h"
#include "machine/manual/probe_setup.h"
#include "machine/state.h"

namespace {

// Both direction boxes are filled here, so a row number means the same direction in the settings
// and in the notice. Row 1 is preselected.
QComboBox* DirectionList(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  for (int32_t t : {4388, 4389, 4390, 4391}) box->addItem(ResQ(t));
  box->setCurrentIndex(1);
  return box;
}

}  // namespace

// Typing into an editable box does not move its current index: with row 1 chosen and other text
// typed, currentIndex() would still say 1. Searching for the text shows that it is no row.
int DirectionListRow(const QComboBox* box) { return box->findText(box->currentText()); }

// Builds the widgets of both presentations and then hides one half, so every pointer is valid in
// either presentation and the click handler needs no null checks.
frmAbtastKontur::frmAbtastKontur(QWidget* owner, Presentation p) : ManualDialog(owner, "frmAbtastKontur") {
  auto* main = new QVBoxLayout(this);
  const bool settings = p == Presentation::kSettings;
  Frame[1] = NamedFrame(this, "Frame(1)", ResQ(texts::kSettings));
  auto* grid = new QGridLayout(Frame[1]);
  const int32_t labels[6] = {4385, 4386, 3910, 3905, 4387, 4716};
  for (size_t i = 0; i < 6; ++i) Label1[i] = NamedLabel(Frame[1], QString("Label1(%1)").arg(i), ResQ(labels[i]));
  const EdgeContourFields start;
  const double values[4] = {start.accuracyX, start.accuracyY, start.feed, start.safety};
  // Limits by field index: the two accuracies, the feed (whole numbers from 1 to 80) and the
  // safety distance, which may be negative.
  const double minimum[4] = {0.2, 0.2, 1, -9999.99}, maximum[4] = {9999.99, 9999.99, 80, 9999.99};
  for (size_t i = 0; i < 4; ++i) {
    sidbEdit1[i] = NamedField(Frame[1], QString("sidbEdit1(%1)").arg(i), minimum[i], maximum[i], i == 2 ? 0 : 2);
    sidbEdit1[i]->SetValue(values[i]);
    units[i] = NamedLabel(Frame[1], QString("lblUnit(%1)").arg(i),
                          ResQ(i == 2 ? texts::kTenthMmPerSecondUnit : texts::kMmBracket));
    grid->addWidget(Label1[i], static_cast<int>(i), 0);
    grid->addWidget(sidbEdit1[i], static_cast<int>(i), 1);
    grid->addWidget(units[i], static_cast<int>(i), 2);
  }
  Combo1 = DirectionList(Frame[1], "Combo1");
  // Labels 4 and 5 belong to no number field; they are text lines across all three columns above
  // the direction box in row 6.
  grid->addWidget(Label1[4], 4, 0, 1, 3);
  grid->addWidget(Label1[5], 5, 0, 1, 3);
  grid->addWidget(Combo1, 6, 0, 1, 2);
  Frame[2] = NamedFrame(this, "Frame(2)", ResQ(texts::kPositionTab));
  auto* notice = new QVBoxLayout(Frame[2]);
  Label2[0] = NamedLabel(Frame[2], "Label2(0)", ResQ(texts::kContourLost));
  Label2[0]->setWordWrap(true);
  Label2[1] = NamedLabel(Frame[2], "Label2(1)", ResQ(texts::kDirectionOfContourLabel));
  Combo2 = DirectionList(Frame[2], "Combo2");
  notice->addWidget(Label2[0]);
  notice->addWidget(Label2[1]);
  notice->addWidget(Combo2);
  main->addWidget(Frame[1]);
  main->addWidget(Frame[2]);
  auto* buttons = new QHBoxLayout;
  const int32_t captions[4] = {3620, 4318, 4488, 4318};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(ResQ(captions[i]), this);
    b->setObjectName(QString("Command1(%1)").arg(i));
    b->setAutoDefault(false);
    // Buttons 0 and 1 belong to the settings, 2 and 3 to the notice. In the notice settings is
    // false, so button 3 shows because i < 2 is false as well.
    b->setVisible(settings == (i < 2));
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    Command1[static_cast<size_t>(i)] = b;
  }
  main->addLayout(buttons);
  Frame[1]->setVisible(settings);
  Frame[2]->setVisible(!settings);
  setWindowTitle(settings ? ResQ(texts::kProbeEdgeContour) : Q(FormatResText1(texts::kNoticeTitle, kProductName)));
  // The settings count as cancelled until "Ausführen"; the close box is
  // "Abbrechen" in both presentations. The notice is asked during a run,
  // which takes its answer from the window alone.
  settings_ = settings;
  if (settings) gProbeDialogResult = -1;
  // Closing takes the same path as the visible cancel button: index 1 for the settings, 3 for the
  // notice.
  onClose = [this] { Command1_Click(settings_ ? 1 : 3); };
}

// The index alone decides what happens, so the numbers must stay in step with the captions and
// with the indices used by onClose.
void frmAbtastKontur::Command1_Click(int index) {
  switch (index) {
    case 0: {
      EdgeContourFields f;
      f.accuracyX = sidbEdit1[0]->TakeValueWithinLimits();
      f.accuracyY = sidbEdit1[1]->TakeValueWithinLimits();
      f.feed = sidbEdit1[2]->TakeValueWithinLimits();
      f.safety = sidbEdit1[3]->TakeValueWithinLimits();
      f.directionRow = DirectionListRow(Combo1);
      AcceptEdgeContourFields(f);
      done(QDialog::Accepted);
      break;
    }
    case 1:
      gProbeDialogResult = -1;
      // Cancelling the settings also raises the abort request. Cancelling the notice, case 3,
      // touches neither global and answers through the dialog code alone.
      gZarnAbortRequested = -1;
      done(QDialog::Rejected);
      break;
    case 3:
      done(QDialog::Rejected);
      break;
    case 2:
      // Stored before done(), so the caller finds it once the dialog has ended; after a cancelled
      // notice direction keeps its initial 0.
      direction = EdgeDirectionOfRow(DirectionListRow(Combo2));
      done(QDialog::Accepted);
      break;
    default:
      break;
  }
}
