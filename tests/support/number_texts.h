// Finds the numbers a window writes with a decimal comma: the program writes
// every number it shows with a point, whatever the desktop's locale.
#pragma once
#include <QString>
#include <set>
#include <string>
#include <vector>

class QWidget;

// Every text the window and its children show (title, captions, field texts,
// list, combo, table and tab entries) that holds a digit, a comma and a digit,
// as "objectName: text". A comma between two numbers of a coordinate cell, and
// the fixed texts that hold one, are the caller's to allow: the controls named
// in fixedTexts show data that holds a comma of its own (the thread list's
// "M1,2"), and are not looked at.
std::vector<std::string> NumbersWrittenWithAComma(const QWidget& window, const std::set<QString>& fixedTexts = {});
// The same for one text (a message box's).
bool HoldsADecimalComma(const QString& text);
