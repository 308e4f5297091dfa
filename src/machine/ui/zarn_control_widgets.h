// What a parameter window's model holds for a control, shown on its widget:
// shared by the parameter windows that build their widgets from the model.
#pragma once
#include "machine/params/zarn_para_model.h"

class QButtonGroup;
class QWidget;

// Caption, check state, value, text, or items and selection of control c on
// its widget w, by the control's kind; kinds without such state (pages, the
// tab strip, option groups) are left alone. A list's items are replaced only
// when they changed, so an unchanged list keeps its popup and its row.
void ShowZarnControl(QWidget* w, const ZarnControl& c);
// The option buttons of group g: the one of c's selection checked.
void ShowZarnOptionGroup(QButtonGroup* g, const ZarnControl& c);
