// Parts the surface view and the OpenGL view share: the status bar's row of
// captions, values and units ("X :", "Y :", "Z :", "Zoom :"), and the two pan
// scroll bars with the fractions they store.
#pragma once

class QLabel;
class QScrollBar;
class QWidget;

// Four captions, values and units in one row of bar, pitch pixels apart.
void BuildViewStatusLabels(QWidget* bar, QLabel* (&captions)[4], QLabel* (&values)[4], QLabel* (&units)[4],
                           int pitch);
// HScroll1 and VScroll1 of parent, range 0..200 at 100.
void BuildPanScrollBars(QWidget* parent, QScrollBar*& horizontal, QScrollBar*& vertical);
// The pan fractions of the scroll bars' values, each within -1..1.
double PanFractionX(int horizontalValue);
double PanFractionY(int verticalValue);
