// frmSaveAbtast: after a single section or point, "OK" probes another,
// "Speichern" saves the points collected, "Abbrechen" (or the close box)
// drops them; the answer is the button's index (the digitising run stores
// it in gProbeDialogResult).
#pragma once
#include <QLabel>
#include <QPushButton>
#include <array>

#include "machine/ui/manual_window_parts.h"

class frmSaveAbtast final : public ManualDialog {
 public:
  frmSaveAbtast(QWidget* owner, int16_t kind, int32_t lastPoint);
  void Command1_Click(int index);
  int16_t answer = 2;

  QLabel *Label1, *Label2;
  std::array<QPushButton*, 3> Command1{};
};
