// The about box.
#include "drawing/ui/frm_info.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "drawing/mainwindow/state.h"
#include "platform_qt/commandbar/pictures.h"

// Puts together the about box's two text blocks, shows them in a modal dialog and tells the owner
// when it closes. The text builders are static and need no dialog; the constructor calls them
// once, so the labels keep the revision numbers of that moment.
QString frmInfo::ProductBlock() {
  const QString lf = "\n";
  QString s = QString::fromStdString(FormatResText2(texts::kProductVersion, kProductName, "7.50"));
  s += lf + lf + ResQ(texts::kSlogan);
  s += lf + lf + ResQ(texts::kLastChange) + " : 18.01.2008";
  // The first two parts come from globals, the last two are fixed: with 2 and 31 set by the main
  // window's load, this reads 2.31.11.4.
  s += lf + lf + ResQ(texts::kRevisionLabel) + " " + QString::number(gRevisionMajor) + "." +
       QString::number(gRevisionMinor) + "." + QString::number(11) + "." + QString::number(4);
  s += lf + lf + QString::fromUtf8(kLegalNotice);
  s += lf + lf;
  return s;
}

QString frmInfo::CautionBlock() {
  return ResQ(texts::kPreviewVersionWarning1) + "\n" + ResQ(texts::kPreviewVersionWarning2) + "\n\n" +
         ResQ(texts::kPreviewVersionWarning3) + "\n" + ResQ(texts::kPreviewVersionWarning4) + "\n" +
         ResQ(texts::kPreviewVersionWarning5);
}

frmInfo::frmInfo(QWidget* parent) : QDialog(parent) {
  setObjectName("frmInfo");
  setModal(true);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(ResourceBitmap(1089));
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label3 = new QLabel(this);
  Label3->setObjectName("Label3");
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Image1);
  layout->addWidget(Label1);
  layout->addWidget(Label3);
  layout->addWidget(Command1);

  setWindowTitle(QString::fromStdString(FormatResText1(texts::kInfoTitle, kProductName)));
  Command1->setText(ResQ(texts::kOkButton));
  Label1->setText(ProductBlock());
  Label3->setText(CautionBlock());
  connect(Command1, &QPushButton::clicked, this, &frmInfo::Command1_Click);
}

void frmInfo::Command1_Click() { accept(); }

void frmInfo::done(int result) {
  // OK and the close button both end here.
  QDialog::done(result);
  // Called after the base class has hidden the dialog, while the object still exists. The test is
  // needed because calling an empty std::function throws.
  if (onUnload) onUnload();
}
