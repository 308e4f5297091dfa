// frmToolChange: the tool correction memory window.
#include "tools/ui/frm_tool_change.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/mode_state.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform_qt/controls/command_buttons.h"
#include "startup/settings/settings_files.h"
#include "tools/tool_table.h"
#include "tools/ui/tool_fields.h"

namespace {
// Two frames of ten must together give kToolCount, which sizes the field arrays; change one only
// with the other.
constexpr int kToolsPerFrame = 10;
}  // namespace

// The axis mode is read once here and kept in latheAxes_. Building, showing and storing all use
// this copy, so the meaning of the two columns cannot change while the window is open.
frmToolChange::frmToolChange(QWidget* owner) : QDialog(owner), latheAxes_(gMachineIsLathe != 0) {
  setObjectName("frmToolChange");
  setWindowTitle(ToolText(texts::kTools));
  setModal(true);
  const ToolTableLayout layout = ToolTableLayoutFor(latheAxes_);
  auto* main = new QVBoxLayout(this);
  lblAchtung = new QLabel(ToolText(texts::kAttentionTripleExclaimed), this);
  lblAchtung->setObjectName("lblAchtung");
  QFont bold = lblAchtung->font();
  bold.setBold(true);
  lblAchtung->setFont(bold);
  lblWarnung = new QLabel(ToolText(texts::kCorrectionStoreWarning), this);
  lblWarnung->setObjectName("lblWarnung");
  main->addWidget(lblAchtung);
  main->addWidget(lblWarnung);
  // Without the correction memory switched on the warning does not apply;
  // the frames and buttons move up into its place.
  const bool warn = gToolCorrectionMemoryOn != 0;
  lblAchtung->setVisible(warn);
  lblWarnung->setVisible(warn);

  auto* frames = new QHBoxLayout;
  // With lathe axes the left column holds sidbEdit2 (Länge X = length).
  const int edit1Column = layout.columnsSwapped ? 3 : 1;
  // A field takes column 1 or 3 and its unit the column after it. Swapped, sidbEdit1 moves to
  // columns 3 and 4 and sidbEdit2 to 1 and 2. The headings stay in columns 1 and 3, since the
  // layout already names them left and right.
  const int edit2Column = layout.columnsSwapped ? 1 : 3;
  for (size_t f = 0; f < 2; ++f) {
    Frame1[f] = new QGroupBox(ToolText(texts::kTools), this);
    Frame1[f]->setObjectName(QString("Frame1(%1)").arg(f));
    auto* grid = new QGridLayout(Frame1[f]);
    lblDiameter[f] = new QLabel(ToolText(layout.leftHeading), Frame1[f]);
    lblDiameter[f]->setObjectName(QString("lblDiameter(%1)").arg(f));
    lblLength[f] = new QLabel(ToolText(layout.rightHeading), Frame1[f]);
    lblLength[f]->setObjectName(QString("lblLength(%1)").arg(f));
    grid->addWidget(lblDiameter[f], 0, 1);
    grid->addWidget(lblLength[f], 0, 3);
    for (int r = 0; r < kToolsPerFrame; ++r) {
      // Running index over both frames: frame 1, row 4 gives i = 14, which is tool T15 with the
      // unit labels 28 and 29.
      const size_t i = f * kToolsPerFrame + static_cast<size_t>(r);
      const int tool = static_cast<int>(i) + 1;
      Label1[i] = new QLabel(QString::fromStdString(FormatResText1(texts::kToolRow, "T" + std::to_string(tool))),
                             Frame1[f]);
      Label1[i]->setObjectName(QString("Label1(%1)").arg(i));
      // Limits belong to the field and not to the column, so they stay right when the columns are
      // swapped.
      sidbEdit1[i] = MakeToolField(Frame1[f], QString("sidbEdit1(%1)").arg(i), layout.edit1Minimum,
                                   layout.edit1Maximum, 0);
      sidbEdit2[i] = MakeToolField(Frame1[f], QString("sidbEdit2(%1)").arg(i), layout.edit2Minimum,
                                   layout.edit2Maximum, 0);
      for (size_t u = 0; u < 2; ++u) {
        // A reference to the array slot, so that the assignment below fills lblUnit itself.
        QLabel*& unit = lblUnit[2 * i + u];
        unit = new QLabel(ToolText(texts::kMmBracket), Frame1[f]);
        unit->setObjectName(QString("lblUnit(%1)").arg(2 * i + u));
      }
      grid->addWidget(Label1[i], r + 1, 0);
      grid->addWidget(sidbEdit1[i], r + 1, edit1Column);
      grid->addWidget(lblUnit[2 * i], r + 1, edit1Column + 1);
      grid->addWidget(sidbEdit2[i], r + 1, edit2Column);
      grid->addWidget(lblUnit[2 * i + 1], r + 1, edit2Column + 1);
    }
    frames->addWidget(Frame1[f]);
  }
  main->addLayout(frames);

  QHBoxLayout* buttons = CommandButtonRow(this, "Command1", {ToolText(texts::kSave), ToolText(texts::kCancel)},
                                          Command1, [this](int i) { Command1_Click(i); });
  buttons->addStretch();
  cmdReset = new QPushButton(ToolText(texts::kClearTable), this);
  cmdReset->setObjectName("cmdReset");
  // Keeps the Enter key from setting off the clearing of the table.
  cmdReset->setAutoDefault(false);
  buttons->addWidget(cmdReset);
  connect(cmdReset, &QPushButton::clicked, this, &frmToolChange::cmdReset_Click);
  main->addLayout(buttons);
  // Has to come after the loops, since it writes into all the fields they create.
  ShowTable();
}

// Fills every field from the tool table and thereby drops edits that were not stored.
void frmToolChange::ShowTable() {
  const ToolTableFields f = ToolTableFieldsFromTable(latheAxes_);
  for (size_t i = 0; i < kToolCount; ++i) {
    sidbEdit1[i]->SetValue(f.edit1[i]);
    sidbEdit2[i]->SetValue(f.edit2[i]);
  }
}

// Index 0 is save and any other index is cancel. Edits live only in the fields until they are
// saved, so cancelling needs no undo.
void frmToolChange::Command1_Click(int index) {
  if (index == 0) {
    ToolTableFields f;
    for (size_t i = 0; i < kToolCount; ++i) {
      // Values are taken within the limits the constructor gave each field, not as raw text.
      f.edit1[i] = sidbEdit1[i]->TakeValueWithinLimits();
      f.edit2[i] = sidbEdit2[i]->TakeValueWithinLimits();
    }
    // The table must hold the new values before SaveAllSettings, which is handed no values of its
    // own.
    StoreToolTableFields(latheAxes_, f);
    SaveAllSettings();
  }
  done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void frmToolChange::cmdReset_Click() {
  // The second button, No, is preselected, so a hasty Enter does not clear the table. Any answer
  // but Yes leaves the table and the edits as they are.
  const int16_t answer = ShowMessageBox(LoadResText(texts::kResetQuestion),
                                        kMbYesNo | kMbIconStop | kMbDefaultButton2, ToolWarningTitle());
  if (answer != kAnswerYes) return;
  ClearToolTable();
  // Brings the fields in line with the cleared table; until here they still show the old values.
  ShowTable();
  SaveAllSettings();
  // Closes as accepted, just like a save, because the cleared table has already been stored.
  done(QDialog::Accepted);
}
