// The text windows of the program: both TrueType editors with their find
// box and the three stroke-text windows, loaded with the main window and
// kept loaded; the font parameters window made at each opening.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "text/editors/editor_request.h"

class QWidget;
class RtfEditorWindow;
class StrokeTextWindow;
class frmRtfEdit;
class frmRtfEditPath;
class frmRtfFind;
class frmOldTextEdit;
class frmOldTextEditMulti;
class frmOldTextEditPath;

class TextWindows {
 public:
  TextWindows();
  ~TextWindows();
  // The start-up: the TrueType editors filled with the fonts, the find box
  // centred; the stroke windows only when stroke fonts were loaded.
  void Load(QWidget* owner);
  void Unload();
  // The window of form ("frmRtfEdit", ...) for the request; false when it
  // was cancelled or there is no such window.
  bool Edit(const std::string& form, TextEditRequest& request);
  bool Has(const std::string& form) const;
  // Menu item "&Beschriftung...": modal over the owner.
  void ShowFormCadBeschriftung(const std::function<void()>& saveAll);
  // The five height lists and unit labels in the unit in force.
  void FillHeightLists();

  frmRtfEdit* rtfEdit() const { return rtfEdit_.get(); }
  frmRtfEditPath* rtfEditPath() const { return rtfEditPath_.get(); }
  frmRtfFind* rtfFind() const { return rtfFind_.get(); }
  frmOldTextEdit* oldTextEdit() const { return oldTextEdit_.get(); }
  frmOldTextEditMulti* oldTextEditMulti() const { return oldTextEditMulti_.get(); }
  frmOldTextEditPath* oldTextEditPath() const { return oldTextEditPath_.get(); }

 private:
  RtfEditorWindow* OpenEditor() const;
  void Connect(RtfEditorWindow& editor);
  QWidget* owner_ = nullptr;
  std::unique_ptr<frmRtfEdit> rtfEdit_;
  std::unique_ptr<frmRtfEditPath> rtfEditPath_;
  std::unique_ptr<frmRtfFind> rtfFind_;
  std::unique_ptr<frmOldTextEdit> oldTextEdit_;
  std::unique_ptr<frmOldTextEditMulti> oldTextEditMulti_;
  std::unique_ptr<frmOldTextEditPath> oldTextEditPath_;
};
