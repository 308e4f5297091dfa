// Small helpers the CAD dialog windows share: a resource text as a QString,
// a named control, and the number field's lost-focus hook.
#pragma once
#include <QHBoxLayout>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class NumericEdit;
class QWidget;
struct NumberField;

QString ResText(int32_t id);
inline QString Q(const std::string& s) { return QString::fromStdString(s); }
// objectName "name" or, for a member of a control array, "name_index".
template <class W>
W* Named(W* w, const char* name, int index = -1) {
  w->setObjectName(index < 0 ? QString(name) : QString("%1_%2").arg(name).arg(index));
  return w;
}
// The button array Command1: a row of buttons "Command1_i" with the captions
// of texts, the first the default; a click runs onClick with its index.
template <size_t N>
QHBoxLayout* ButtonRow(QWidget* parent, std::array<QPushButton*, N>& buttons, const std::array<int32_t, N>& texts,
                       const std::function<void(int)>& onClick) {
  auto* row = new QHBoxLayout;
  for (size_t i = 0; i < N; ++i) {
    buttons[i] = Named(new QPushButton(ResText(texts[i]), parent), "Command1", static_cast<int>(i));
    row->addWidget(buttons[i]);
    QObject::connect(buttons[i], &QPushButton::clicked, parent, [onClick, i] { onClick(static_cast<int>(i)); });
  }
  buttons[0]->setDefault(true);
  return row;
}
// Runs onLeave whenever field loses the focus while its window is visible.
void OnLostFocus(NumericEdit* field, std::function<void()> onLeave);
// The field shows the model's value and limits, and the model takes the
// field's text back.
void ShowField(NumericEdit* edit, const NumberField& field);
void TakeField(NumericEdit* edit, NumberField& field);
