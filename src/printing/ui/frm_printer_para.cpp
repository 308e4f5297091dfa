/*
 * Builds the page set-up window in code, fills it from the stored set-up and hands the edited
 * values back. The constructor creates the widgets and then calls Form_Load, which writes
 * LoadPageSetup's values into them. Command2_Click goes the other way: it reads the widgets into a
 * PageSetupValues, has CheckPageSetup judge them against the current page size and applies them
 * when the check passes. Choosing a printer runs apart from this, through the PrinterChooser,
 * which works on the printer itself.
 */
#include "printing/ui/frm_printer_para.h"

#include <QAbstractPrintDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/mode_state.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "core/ui/res_text_qt.h"
#include "drawing/commands/plot_printing.h"
#include "drawing/state.h"
#include "platform/print_device.h"
#include "platform_qt/controls/command_buttons.h"
#include "platform_qt/controls/numeric_edit.h"
#include "printing/page_setup.h"
#include "printing/print_page.h"

namespace {


// Returns the pointer it was given, so that creating a widget, naming it and storing it in its
// member fit into one expression.
template <class W>
W* Named(W* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

}  // namespace

// The dialog works directly on printer_, so an accepted choice is already in that QPrinter when
// this returns and the caller has nothing to copy.
bool QtPrinterChooser::Choose() {
  QPrintDialog dialog(&printer_, owner_);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  // Printing into a PDF file stands beside the printers (alone without any);
  // the file itself is asked for at each print.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  return dialog.exec() == QDialog::Accepted;
}

// Each widget gets this window or a group box as its parent, so Qt deletes them and the members
// are plain pointers. The printer and the chooser are held by reference and must outlive the
// window.
frmPrinterPara::frmPrinterPara(PrintDevice& printer, PrinterChooser& chooser, QWidget* owner)
    : QDialog(owner), printer_(printer), chooser_(chooser) {
  setObjectName("frmPrinterPara");
  setModal(true);
  auto* outer = new QVBoxLayout(this);

  Frame1[0] = Named(new QGroupBox(ResQ(texts::kActivePrinter), this), "Frame1(0)");
  auto* printerRow = new QHBoxLayout(Frame1[0]);
  Label1[0] = Named(new QLabel(Frame1[0]), "Label1(0)");
  Command1 = Named(new QPushButton(ResQ(texts::kChangeEllipsis), Frame1[0]), "Command1");
  // Push buttons in a QDialog are auto-default, so Enter in a margin or scale field could
  // otherwise open the printer choice.
  Command1->setAutoDefault(false);
  printerRow->addWidget(Label1[0], 1);
  printerRow->addWidget(Command1);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  outer->addWidget(Frame1[0]);

  auto* middle = new QHBoxLayout;
  Frame1[1] = Named(new QGroupBox(ResQ(texts::kPageMarginsMm), this), "Frame1(1)");
  auto* margins = new QGridLayout(Frame1[1]);
  const int32_t marginTexts[4] = {4037, 4038, 4039, 4040};
  for (size_t i = 0; i < 4; ++i) {
    // Label1[0] already holds the printer name, so the caption of margin i is Label1[i + 1].
    Label1[i + 1] = Named(new QLabel(ResQ(marginTexts[i]), Frame1[1]), QString("Label1(%1)").arg(i + 1));
    sidbMargin[i] = Named(new NumericEdit(Frame1[1]), QString("sidbMargin(%1)").arg(i));
    sidbMargin[i]->SetDecimals(2);
    sidbMargin[i]->SetRange(0, 99999);
    margins->addWidget(Label1[i + 1], static_cast<int>(i), 0);
    margins->addWidget(sidbMargin[i], static_cast<int>(i), 1);
  }
  middle->addWidget(Frame1[1]);

  auto* rightColumn = new QVBoxLayout;
  Frame3 = Named(new QGroupBox(ResQ(texts::kPrintoutCadCam), this), "Frame3");
  auto* contentRow = new QVBoxLayout(Frame3);
  Combo1 = Named(new QComboBox(Frame3), "Combo1");
  contentRow->addWidget(Combo1);
  rightColumn->addWidget(Frame3);
  Frame4 = Named(new QGroupBox(ResQ(texts::kOptions), this), "Frame4");
  auto* options = new QGridLayout(Frame4);
  const int32_t optionTexts[4] = {4042, 4043, 4044, 4045};
  for (size_t i = 0; i < 4; ++i) {
    Check1[i] = Named(new QCheckBox(ResQ(optionTexts[i]), Frame4), QString("Check1(%1)").arg(i));
    // Two boxes per row: index 2 gives row 1, column 0, and index 3 gives row 1, column 1.
    options->addWidget(Check1[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  rightColumn->addWidget(Frame4);
  middle->addLayout(rightColumn);
  outer->addLayout(middle);

  auto* lower = new QHBoxLayout;
  Frame5 = Named(new QGroupBox(ResQ(texts::kPrintScaleCadCam), this), "Frame5");
  auto* scale = new QGridLayout(Frame5);
  const int32_t modeTexts[3] = {4047, 4048, 4049};
  for (size_t i = 0; i < 3; ++i) {
    optMassOption[i] = Named(new QRadioButton(ResQ(modeTexts[i]), Frame5), QString("optMassOption(%1)").arg(i));
    scale->addWidget(optMassOption[i], static_cast<int>(i), 0, 1, 3);
    // The clicked signal comes from the user's click and not from setChecked, which is why
    // Form_Load has to call optMassOption_Click itself. The three buttons exclude one another
    // because they share the parent Frame5; the orientation pair forms its own group in Frame6.
    connect(optMassOption[i], &QRadioButton::clicked, this, [this, i] { optMassOption_Click(static_cast<int>(i)); });
  }
  Label2 = Named(new QLabel(ResQ(texts::kEnterScale), Frame5), "Label2");
  lblZeichnung = Named(new QLabel(ResQ(texts::kDrawing), Frame5), "lblZeichnung");
  lblDrucker = Named(new QLabel(ResQ(texts::kPrinter), Frame5), "lblDrucker");
  for (size_t i = 0; i < 2; ++i) {
    sidbZoom[i] = Named(new NumericEdit(Frame5), QString("sidbZoom(%1)").arg(i));
    sidbZoom[i]->SetDecimals(1);
    sidbZoom[i]->SetRange(kPrintScaleMin, kPrintScaleMax);
  }
  scale->addWidget(Label2, 3, 0, 1, 3);
  scale->addWidget(lblZeichnung, 4, 0);
  scale->addWidget(sidbZoom[0], 4, 1);
  scale->addWidget(lblDrucker, 5, 0);
  scale->addWidget(sidbZoom[1], 5, 1);
  lower->addWidget(Frame5, 1);
  Frame6 = Named(new QGroupBox(ResQ(texts::kOrientation), this), "Frame6");
  auto* orientation = new QVBoxLayout(Frame6);
  optOrientierung[0] = Named(new QRadioButton(ResQ(texts::kPortrait), Frame6), "optOrientierung(0)");
  optOrientierung[1] = Named(new QRadioButton(ResQ(texts::kLandscape), Frame6), "optOrientierung(1)");
  orientation->addWidget(optOrientierung[0]);
  orientation->addWidget(optOrientierung[1]);
  orientation->addStretch();
  lower->addWidget(Frame6);
  outer->addLayout(lower);

  // The position of a caption in this list is the index that reaches Command2_Click: 0 for OK, 1
  // for save, 2 for cancel. Reordering the captions means changing the tests there.
  outer->addLayout(CommandButtonRow(this, "Command2",
                                    {ResQ(texts::kOkButton), ResQ(texts::kSave), ResQ(texts::kCancel)}, Command2,
                                    [this](int i) { Command2_Click(i); }));
  // Has to come last, since it writes into the widgets created above.
  Form_Load();
}

void frmPrinterPara::Form_Load() {
  setWindowTitle(ResQ(texts::kPageSetup));
  Combo1->addItems({ResQ(texts::kDrawingOnly), ResQ(texts::kDrawingAndTechnology)});
  const PageSetupValues v = LoadPageSetup();
  // A stored content other than 1 shows as the first entry, and confirming the window then writes
  // it back as 0.
  Combo1->setCurrentIndex(v.content == 1 ? 1 : 0);
  for (size_t i = 0; i < 4; ++i) sidbMargin[i]->SetValue(v.marginsMm[i]);
  Label1[0]->setText(QString::fromStdString(printer_.DeviceName()));
  sidbZoom[0]->SetValue(v.scaleDrawing);
  sidbZoom[1]->SetValue(v.scalePrinter);
  // The scale mode indexes the three buttons directly, so it has to be 0, 1 or 2.
  optMassOption[static_cast<size_t>(v.scaleMode)]->setChecked(true);
  optMassOption_Click(v.scaleMode);
  optOrientierung[v.portrait ? 0 : 1]->setChecked(true);
  // Bit i of the options belongs to Check1[i]: the value 5 ticks boxes 0 and 2.
  for (size_t i = 0; i < 4; ++i) Check1[i]->setChecked((v.options & (1 << i)) != 0);
  adjustSize();
  CenterFormOnScreen(this, width(), height());
}

// Mode 0 greys out the scale fields and the orientation, modes 1 and 2 enable them. Frame5 itself
// is left alone, because disabling it would also lock the mode buttons inside it. Greyed fields
// keep their contents, and Command2_Click reads them in every mode.
void frmPrinterPara::optMassOption_Click(int index) {
  const bool fixed = index != 0;
  for (QWidget* w : std::initializer_list<QWidget*>{sidbZoom[0], sidbZoom[1], Label2, lblZeichnung, lblDrucker, Frame6,
                                                    optOrientierung[0], optOrientierung[1]})
    w->setEnabled(fixed);
}

void frmPrinterPara::Command1_Click() {
  if (chooser_.Choose()) Label1[0]->setText(QString::fromStdString(printer_.DeviceName()));
}

// Nothing is applied before the check has passed; after a failed check the window stays open with
// the entries as typed.
void frmPrinterPara::Command2_Click(int index) {
  if (index == 2) return reject();
  PageSetupValues v;
  for (size_t i = 0; i < 4; ++i) {
    // Takes over the text as it stands in the field before Value is read.
    sidbMargin[i]->TakeText();
    v.marginsMm[i] = sidbMargin[i]->Value();
  }
  v.content = static_cast<int16_t>(Combo1->currentIndex() == 1 ? 1 : 0);
  for (NumericEdit* z : sidbZoom) z->TakeText();
  v.scaleDrawing = sidbZoom[0]->Value();
  v.scalePrinter = sidbZoom[1]->Value();
  v.portrait = optOrientierung[0]->isChecked();
  // Stands if no mode button is checked; otherwise the loop replaces it.
  v.scaleMode = 2;
  for (int16_t i = 0; i < 3; ++i)
    if (optMassOption[static_cast<size_t>(i)]->isChecked()) {
      v.scaleMode = i;
      break;
    }
  v.options = 0;
  // The reverse of Form_Load: boxes 1 and 3 ticked give 2 + 8 = 10.
  for (size_t i = 0; i < 4; ++i)
    if (Check1[i]->isChecked()) v.options = static_cast<int16_t>(v.options | (1 << i));

  // Both stay 0 when the printer does not answer, and CheckPageSetup is then called with a page of
  // 0 by 0.
  int32_t pageWidth = 0, pageHeight = 0;
  if (ReadPrinterMetrics(printer_)) pageWidth = gPageWidth, pageHeight = gPageHeight;
  const PageSetupCheck check = CheckPageSetup(v, pageWidth, pageHeight);
  if (check != PageSetupCheck::Ok) {
    ShowMessageBox(PageSetupMessage(check), kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
    // The two scale errors lead to their own field; any other result puts the focus on the first
    // margin.
    NumericEdit* field = check == PageSetupCheck::ScaleDrawingOutOfRange   ? sidbZoom[0]
                         : check == PageSetupCheck::ScalePrinterOutOfRange ? sidbZoom[1]
                                                                           : sidbMargin[0];
    field->setFocus();
    return;
  }
  // The second argument is true for the save button, which stores the values as well as applying
  // them.
  ApplyPageSetup(v, index == 1);
  if (gMainWindowMode == 1) PlotOptionChanged(v.scaleMode);
  accept();
}
