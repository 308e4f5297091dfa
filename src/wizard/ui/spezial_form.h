// SpezialForm: the hint bubble below the wizard window that points at Next.
// Borderless, light yellow, shaped as a bar with a tip, shown on top without
// taking the activation from the window that has it.
#pragma once
#include <QLabel>
#include <QWidget>
#include <array>

struct WizardPoint {
  int x, y;
};
// The bubble's outline in its own pixels, filled odd-even.
inline constexpr std::array<WizardPoint, 5> kHintBubbleOutline{{{0, 70}, {200, 70}, {220, 0}, {180, 30}, {0, 30}}};

class SpezialForm : public QWidget {
  Q_OBJECT
 public:
  explicit SpezialForm(QWidget* owner = nullptr);
  // Places the bubble so its tip points at the button at (buttonLeft,
  // buttonTop) on the screen, shows the text with the label's top at
  // labelTop, and shows it without activating it.
  void ShowAt(int buttonLeft, int buttonTop, int labelTop, const QString& text);

  QLabel* Label1;
};
