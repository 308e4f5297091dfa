// The frame the parameter dialogs of the picking commands share: modeless
// over their owner (which stays enabled), number fields checked against
// their range when they lose the focus to another control of the dialog and
// on OK (the range message, the focus back, no clamping, no second message
// while one is up), OK and Cancel hiding the dialog and repainting the
// drawing, Cancel giving up the command.
#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "cam/toolpaths/parameter_dialogs.h"

class NumericEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What a dialog needs from the window it works for.
struct ParameterDialogHooks {
  std::function<void()> giveUpCommand;  // Cancel: the previous command, or none
  std::function<void()> repaintDrawing;
};

class ParameterDialog : public QDialog {
  Q_OBJECT
 public:
  ParameterDialog(const char* name, QWidget* owner, ParameterDialogHooks hooks);

  // Centred on the screen, shown without waiting, in front.
  void ShowModeless();
  // Whether the range message is up (a test seam; nothing is checked then).
  bool RangeMessageUp() const { return messageUp_; }
  // OK (0) or Cancel (1).
  virtual void Command1_Click(int index) = 0;

 protected:
  // Command1(0) "OK" and Command1(1) "Abbrechen", their clicks to Command1_Click.
  QHBoxLayout* CommandRow(std::array<QPushButton*, 2>& buttons);
  // The frame "Einstellungen" round a grid, in outer.
  QGroupBox* SettingsFrame(QVBoxLayout* outer, QGridLayout*& grid);
  // One number field: its label, the field and "[mm]" in a row, the buttons
  // below.
  void SingleFieldLayout(int32_t labelText, FieldRange range, QLabel*& label, NumericEdit*& field, QLabel*& unit,
                         std::array<QPushButton*, 2>& buttons);
  NumericEdit* NumberField(QWidget* parent, const QString& name, FieldRange range);
  // Takes the typed texts of fields into their values.
  static void TakeTexts(std::initializer_list<NumericEdit*> fields);
  // The range message for field, the focus back to it.
  void ShowRangeMessage(NumericEdit* field);
  void HideAndRepaint();
  void GiveUp();
  // The Cancel button, whose click a field's check lets through.
  QPushButton* cancelButton = nullptr;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  ParameterDialogHooks hooks_;
  bool messageUp_ = false;
};
