// The settings windows around the machine parameters (extended settings,
// measuring system, C axes, spindle converters, machine settings, coordinate
// display, input and relay names) as plain logic over a control model. "OK"
// (Command1(0)) takes a window's fields into the working set, "Speichern" (1)
// also into the stored set and writes the settings files, "Abbrechen" (2)
// takes nothing. Where a window changes a working value before that (the
// measuring system, the C axes and the spindle converters say which), the
// change stays after "Abbrechen". The Qt window
// (machine/ui/frm_param_window) builds its widgets from the model and hands
// every event back here.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machine/params/zarn_para_model.h"

class ParamWindow {
 public:
  virtual ~ParamWindow() = default;

  // The window's name ("frmAdvancedParams" ...), its objectName.
  const std::string& Form() const { return form_; }
  // The name of the closing buttons' array ("Command1").
  const std::string& ClosingButtons() const { return closing_; }
  ZarnParaModel m;

  // Form_Load: builds the controls and fills them from the working values.
  virtual void Load() = 0;
  // A closing button, 0 "OK", 1 "Speichern", 2 "Abbrechen". True when the
  // window closes; false when a field was refused (message shown, m.focus set).
  virtual bool Command1_Click(int index) = 0;
  // A button other than the closing ones.
  virtual void Click(const std::string& /*name*/) {}
  // Enter in a field, the field left, a list opened.
  virtual void Enter(const std::string& /*name*/) {}
  virtual void LostFocus(const std::string& /*name*/) {}
  virtual void DropDown(const std::string& /*name*/) {}
  // After the window is gone: the main window repaints its drawing area.
  virtual bool RepaintsDrawFrameOnClose() const { return true; }

  // The restricted view: the settings frame disabled, only "OK" shown, and
  // "OK" then takes nothing over.
  void SetReadOnly(bool readOnly);
  bool ReadOnly() const { return readOnly_; }

  // How much of a field's text is selected from its start when it gets the
  // focus: -1 all of it, 0 nothing.
  virtual int SelectionLengthOnFocus(const std::string& /*name*/) const { return 0; }
  // A field whose whole text the window selects next ("" none); the window
  // clears it.
  std::string selectText;

 protected:
  explicit ParamWindow(std::string form, std::string settingsFrame)
      : form_(std::move(form)), settingsFrame_(std::move(settingsFrame)) {}

  // The three closing buttons name(0..2) with their texts.
  void AddClosingButtons(const std::string& name = "Command1");
  // "Zahleneingabe liegt außerhalb des gültigen Bereichs !" and the focus
  // back into the field; false, so a check can return it.
  bool Refuse(const std::string& field);
  void ApplyReadOnly();

  // Small builders over m.
  ZarnControl& Add(const std::string& name, ZarnControlKind kind, const std::string& parent, int32_t textId = 0);
  ZarnControl& AddCaption(const std::string& name, ZarnControlKind kind, const std::string& parent,
                          std::string caption);
  ZarnControl& AddEdit(const std::string& name, const std::string& parent, double lo, double hi, int decimals);
  // An option group: the group control and its option buttons name(0) ...
  void AddOptions(const std::string& group, const std::string& parent, const std::vector<int32_t>& textIds);
  void AddOptionsNamed(const std::string& group, const std::string& parent, const std::vector<std::string>& names,
                       const std::vector<int32_t>& textIds);
  // The group and every option button of it.
  void EnableGroup(const std::string& group, bool on);

 private:
  std::string form_;
  std::string settingsFrame_;
  std::string closing_ = "Command1";
  bool readOnly_ = false;
};

// The windows by name; nullptr for a name that is not one of them.
std::unique_ptr<ParamWindow> MakeParamWindow(const std::string& form);
// Every window the table knows, in its order.
std::vector<std::string> ParamWindowNames();
