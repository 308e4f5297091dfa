// The windows that manual control opens by name: the zero-point table, the
// scribing dialog and table, and the probing set-up windows; what follows
// each window's answer (the link check after a take-over, the scribing run)
// starts here as a machine job. Also the two questions of a digitising run,
// asked on the window thread.
#pragma once
#include <cstdint>
#include <string>

class QWidget;

// Window thread. False when the name is none of these windows.
bool OpenManualControlWindow(const std::string& name, QWidget* owner);
// frmSaveAbtast for kind 1 or 2 with count points: 0 go on, 1 save, 2 drop.
int16_t AskProbeSeriesQuestion(QWidget* owner, int16_t kind, int32_t count);
// frmAbtastKontur as the lost-contour notice: true and the direction chosen
// for "Fortsetzen", false for "Abbrechen".
bool AskLostContourDirection(QWidget* owner, int16_t& direction);
