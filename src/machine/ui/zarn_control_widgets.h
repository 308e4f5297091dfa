// What a parameter window's model holds for a control, shown on its widget,
// and the widget made for each kind of control: shared by the parameter
// windows that build their widgets from the model.
#pragma once
#include "machine/params/zarn_para_model.h"

class QButtonGroup;
class QWidget;

// The widget of control c, named after it: a group box for a frame, a
// number field with the control's range and decimals for an edit, a text
// field of the control's length for a text, a list that fits its items. The
// window adds what is its own (word wrap of long labels, key filters).
QWidget* MakeZarnControlWidget(const ZarnControl& c);

// Caption, check state, value, text, or items and selection of control c on
// its widget w, by the control's kind; kinds without such state (pages, the
// tab strip, option groups) are left alone. A list's items are replaced only
// when they changed, so an unchanged list keeps its popup and its row.
void ShowZarnControl(QWidget* w, const ZarnControl& c);
// The option buttons of group g: the one of c's selection checked.
void ShowZarnOptionGroup(QButtonGroup* g, const ZarnControl& c);
