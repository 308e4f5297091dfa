// frmAbtastKontur in its two presentations: the settings of the edge-contour
// kind ("Rand-Kontur abtasten": accuracies, feed, safety distance, the side
// to search), and the notice when the contour was lost, which asks for the
// direction to search again ("Fortsetzen") or stops ("Abbrechen").
#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "machine/ui/manual_window_parts.h"

class frmAbtastKontur final : public ManualDialog {
 public:
  enum class Presentation { kSettings, kLostContour };
  frmAbtastKontur(QWidget* owner, Presentation p);
  void Command1_Click(int index);
  // The direction chosen with "Fortsetzen".
  int16_t direction = 0;

  std::array<QGroupBox*, 3> Frame{};
  std::array<QLabel*, 6> Label1{};
  std::array<QLabel*, 2> Label2{};
  std::array<QLabel*, 4> units{};
  std::array<NumericEdit*, 4> sidbEdit1{};
  QComboBox *Combo1, *Combo2;
  std::array<QPushButton*, 4> Command1{};

 private:
  bool settings_ = true;
};

// The row of a direction list, -1 when its text was typed and is not a row.
int DirectionListRow(const QComboBox* box);
