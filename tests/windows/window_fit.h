// The check that a shown window fits its screen and shows every text whole:
// no control lies outside the screen or is cut by its window, and no label,
// button or frame title has a text wider or taller than the room it has.
#pragma once
#include <QRect>
#include <string>
#include <vector>

class QMargins;
class QWidget;

// One line per fault, naming the window, the control and the sizes.
// frameMargins: the window's frame as the caller has it from the window
// manager itself, else the window system's copy of it.
std::vector<std::string> WindowFitProblems(QWidget& window, const QRect& screen,
                                           const QMargins* frameMargins = nullptr);
// The same for every page of every tab bar and stacked page set in window.
std::vector<std::string> WindowFitProblemsOnEveryPage(QWidget& window, const QRect& screen);
