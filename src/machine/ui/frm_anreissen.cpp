// frmAnreissen: the scribing dialog.
#include "machine/ui/frm_anreissen.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/services/ui_services.h"
#include "core/text/number_text.h"
#include "core/text/text_ids.h"
#include "machine/link/function_state.h"
#include "machine/manual/scribing_setup.h"

frmAnreissen::frmAnreissen(QWidget* owner) : ManualDialog(owner, "frmAnreissen") {
  // Goes first because the fields below are filled from gZarnScribeStroke.
  PrepareScribeDialog();
  setWindowTitle(ResQ(texts::kAutomation));
  auto* main = new QVBoxLayout(this);
  Frame1 = NamedFrame(this, "Frame1", ResQ(texts::kScribingAutomatic));
  auto* grid = new QGridLayout(Frame1);
  lblVon = NamedLabel(Frame1, "lblVon", ResQ(texts::kFromLabel));
  lblBis = NamedLabel(Frame1, "lblBis", ResQ(texts::kToLabel));
  lblZ = NamedLabel(Frame1, "lblZ", ResQ(texts::kDepthLabel));
  // The stroke holds start X and Y, end X and Y, then the depth in hundredths: 150 is shown as
  // 1.50.
  const auto& s = gZarnScribeStroke;
  txtVon = new QLineEdit(Q(ScribeDialogPointText(s[0], s[1])), Frame1);
  txtVon->setObjectName("txtVon");
  txtBis = new QLineEdit(Q(ScribeDialogPointText(s[2], s[3])), Frame1);
  txtBis->setObjectName("txtBis");
  txtZ = new QLineEdit(Q(FormatFixed2(static_cast<float>(s[4] / 100.0))), Frame1);
  txtZ->setObjectName("txtZ");
  QLabel* labels[3] = {lblVon, lblBis, lblZ};
  QLineEdit* edits[3] = {txtVon, txtBis, txtZ};
  for (int i = 0; i < 3; ++i) {
    Label1[static_cast<size_t>(i)] = NamedLabel(Frame1, QString("Label1(%1)").arg(i), ResQ(texts::kMmBracket));
    grid->addWidget(labels[i], i, 0);
    grid->addWidget(edits[i], i, 1);
    grid->addWidget(Label1[static_cast<size_t>(i)], i, 2);
  }
  // Only the point fields are filtered; the depth is read once, on OK.
  txtVon->installEventFilter(this);
  txtBis->installEventFilter(this);
  main->addWidget(Frame1);
  main->addLayout(
      NamedButtonRow(this, {{comOK, "comOK", ResQ(texts::kOkButton), [this] { comOK_Click(); }},
                            {comCancel, "comCancel", ResQ(texts::kCancel), [this] { comCancel_Click(); }},
                            {comTabelle, "comTabelle", ResQ(texts::kTableEllipsis), [this] { comTabelle_Click(); }}}));
  // The end point follows the start point while the start point is typed.
  connect(txtVon, &QLineEdit::textEdited, this, [this](const QString& t) { txtBis->setText(t); });
}

// Replaces the typed text by its reading as a point, with previous_ as the text the field had
// before.
void frmAnreissen::ReadPointField(QLineEdit* field) {
  field->setText(Q(ReadScribePointText(field->text().toStdString(), previous_.toStdString())));
}

bool frmAnreissen::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field && (field == txtVon || field == txtBis)) {
    if (event->type() == QEvent::FocusIn) {
      // One variable serves both fields because only one has the focus at a time.
      previous_ = field->text();
      // Delayed until the event queue runs, since a mouse click that gave the focus would set the
      // cursor afterwards and undo the selection. With the field as context, the call is dropped
      // if the field is gone.
      QTimer::singleShot(0, field, [field] { field->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
      ReadPointField(field);
    } else if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // Enter reads the point and stops here, so it does not also press the dialog's default
        // button.
        ReadPointField(field);
        return true;
      }
      const QString t = k->text();
      if (t.size() == 1 && t[0].unicode() >= 32 && !ScribePointCharAccepted(static_cast<char>(t[0].unicode()))) {
        QApplication::beep();
        return true;
      }
    }
  }
  return ManualDialog::eventFilter(watched, event);
}

void frmAnreissen::comOK_Click() {
  auto& s = gZarnScribeStroke;
  std::array<int32_t, 5> stroke = s;
  // Both fields are read again, as the end may only have followed the start and never had the
  // focus. Each gets its own text as previous_, so the other field's former text cannot slip in.
  for (QLineEdit* f : {txtVon, txtBis}) {
    previous_ = f->text();
    ReadPointField(f);
  }
  ScribePointOf(txtVon->text().toStdString(), stroke[0], stroke[1]);
  ScribePointOf(txtBis->text().toStdString(), stroke[2], stroke[3]);
  stroke[4] = ScribeDepthOf(txtZ->text().toStdString());
  const std::array<int32_t, 5> saved = s;
  // CheckScribeStroke takes no argument, so the new stroke has to be in the global before the
  // check; every way out except acceptance puts saved back.
  s = stroke;
  const int32_t refusal = CheckScribeStroke();
  const QString title = Q(LoadResText(texts::kScribingAutomatic));
  if (refusal != 0) {
    s = saved;
    ShowMessageBox(LoadResText(refusal), kMbOk | kMbIconExclamation, title.toStdString());
    return;
  }
  // A depth equal to the limit is not asked about, only a greater one. Any answer but Yes restores
  // the old stroke and leaves the dialog open.
  if (stroke[4] > kScribeDeepDepth &&
      ShowMessageBox(FormatResText1(texts::kScribeDeepQuestion, FormatFixed2(static_cast<float>(stroke[4] / 100.0))),
                     kMbYesNo | kMbIconQuestion, title.toStdString()) != kAnswerYes) {
    s = saved;
    return;
  }
  done(QDialog::Accepted);
}

void frmAnreissen::comCancel_Click() { done(QDialog::Rejected); }

// kOpenTable is 2, distinct from QDialog's Rejected (0) and Accepted (1). The typed stroke is not
// stored on this way out.
void frmAnreissen::comTabelle_Click() { done(kOpenTable); }
