// Windows on small screens. A window keeps its designed size where its screen
// has room; where it has not, the window is cut down to the screen's free area
// and the part of it that holds its fields scrolls.
#pragma once
#include <QMargins>
#include <QSize>

class QApplication;
class QScrollArea;
class QWidget;

// A frameless scroll area around content that asks for the content's whole
// size (a plain scroll area asks for a small one), so the window around it is
// as large as designed unless the screen is smaller.
QScrollArea* MakeFittingScrollArea(QWidget* content, QWidget* parent = nullptr);

// The frame the window system puts around window: as measured once the window
// has been shown, a title bar's and borders' worth before; none for a
// frameless window.
QMargins ExpectedFrame(const QWidget& window);

// The largest size window may have on its screen, its frame included.
QSize ScreenRoomFor(const QWidget& window);

// Gives window its designed size (its size hint, which a fitting scroll area
// makes the content's whole size) as far as its screen has room; unlike
// QWidget::adjustSize, which stops at two thirds of the screen.
void SizeToScreen(QWidget& window);

// The width window needs for its title to show whole in the title bar
// beside the window manager's icon and buttons; 0 for an untitled window.
int TitleWidth(const QWidget& window);

// Widens window to TitleWidth where its screen has room.
void KeepTitleWhole(QWidget& window);

// Cuts window down to its screen's room (never below its minimum size) and
// moves it inside the screen's free area.
void KeepOnScreen(QWidget& window);

// Keeps every window the program shows on its screen, as it is shown.
void InstallScreenFit(QApplication& app);
