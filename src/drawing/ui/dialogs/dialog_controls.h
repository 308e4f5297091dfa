// Small helpers the CAD dialog windows share: a resource text as a QString,
// a named control, and the number field's lost-focus hook.
#pragma once
#include <QObject>
#include <QString>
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
// Runs onLeave whenever field loses the focus while its window is visible.
void OnLostFocus(NumericEdit* field, std::function<void()> onLeave);
// The field shows the model's value and limits, and the model takes the
// field's text back.
void ShowField(NumericEdit* edit, const NumberField& field);
void TakeField(NumericEdit* edit, NumberField& field);
