// What the tool windows share: resource texts as Qt strings, their numeric
// fields (two decimals, limits held by the field), the message titles and
// the report of a tool or magazine file that could not be written.
#pragma once
#include <QFrame>
#include <QString>
#include <QTabBar>
#include <QVBoxLayout>
#include <cstdint>
#include <string>

#include "platform_qt/controls/numeric_edit.h"

QString ToolText(int32_t id);

// A field with two decimals between minimum and maximum, showing value.
NumericEdit* MakeToolField(QWidget* parent, const QString& name, double minimum, double maximum, double value);
// The tool windows' tab strip TabStrip1 ("Fräsen", "Radeza") at the top of
// main and the framed page below it, whose controls the tabs switch.
QTabBar* AddToolTabStrip(QWidget* window, QVBoxLayout* main, QFrame*& page);

// "%1 Fehler" and "%1 Warnung" with the product name.
std::string ToolErrorTitle();
std::string ToolWarningTitle();
// The file error boxes: the path and the system's reason.
void ShowToolFileNotWritten(const std::string& path, int err);
void ShowToolFileNotRead(const std::string& path, int err);
