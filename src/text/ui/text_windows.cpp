// The text windows.
#include "text/ui/text_windows.h"

#include "core/geometry/stroke_font_state.h"
#include "text/ui/frm_cad_beschriftung.h"
#include "text/ui/frm_old_text_edit.h"
#include "text/ui/frm_old_text_edit_multi.h"
#include "text/ui/frm_old_text_edit_path.h"
#include "text/ui/frm_rtf_edit.h"
#include "text/ui/frm_rtf_edit_path.h"
#include "text/ui/frm_rtf_find.h"
#include "text/ui/qt_rich_document.h"

// Owns the text windows between Load and Unload and passes an edit request to the one whose form
// name matches. The stroke windows exist only if stroke fonts were present at Load, so each use by
// name or in a refresh tests the pointer first. The find box and the two TrueType editors reach
// each other through callbacks set during Load.
TextWindows::TextWindows() = default;
TextWindows::~TextWindows() { Unload(); }

// The callbacks hold this and read rtfFind_ when they are called, without a null test, so the find
// box has to exist whenever an editor uses them.
void TextWindows::Connect(RtfEditorWindow& editor) {
  editor.showFind = [this](RtfEditorWindow& e) { rtfFind_->ShowFormRtfFind(e); };
  editor.hideFind = [this](RtfEditorWindow&) { rtfFind_->HideFormRtfFind(); };
  editor.resetFind = [this](RtfEditorWindow&) { rtfFind_->Reset(); };
}

void TextWindows::Load(QWidget* owner) {
  owner_ = owner;
  rtfEdit_ = std::make_unique<frmRtfEdit>(owner);
  rtfEdit_->FillFonts();
  rtfEditPath_ = std::make_unique<frmRtfEditPath>(owner);
  rtfEditPath_->FillFonts();
  rtfFind_ = std::make_unique<frmRtfFind>(owner);
  rtfFind_->openEditor = [this] { return OpenEditor(); };
  rtfFind_->CenterFormRtfFind();
  Connect(*rtfEdit_);
  Connect(*rtfEditPath_);
  // Leaving here keeps the three stroke pointers null; Has() and Edit() then return false for
  // those forms.
  if (gStrokeFontCount == 0) return;
  oldTextEdit_ = std::make_unique<frmOldTextEdit>(owner);
  oldTextEditMulti_ = std::make_unique<frmOldTextEditMulti>(owner);
  oldTextEditPath_ = std::make_unique<frmOldTextEditPath>(owner);
  // The casts give the braced list one element type, which the range loop needs to deduce it.
  for (StrokeTextWindow* w : {static_cast<StrokeTextWindow*>(oldTextEdit_.get()),
                              static_cast<StrokeTextWindow*>(oldTextEditMulti_.get()),
                              static_cast<StrokeTextWindow*>(oldTextEditPath_.get())})
    w->FillStrokeFontCombos();
}

// Takes the windows down in the reverse order of their creation in Load.
void TextWindows::Unload() {
  oldTextEditPath_.reset();
  oldTextEditMulti_.reset();
  oldTextEdit_.reset();
  rtfFind_.reset();
  rtfEditPath_.reset();
  rtfEdit_.reset();
  owner_ = nullptr;
}

// The path editor is the fallback even when it is hidden, so a result does not prove that an
// editor is visible. Before Load it is null.
RtfEditorWindow* TextWindows::OpenEditor() const {
  if (rtfEdit_ && rtfEdit_->isVisible()) return rtfEdit_.get();
  return rtfEditPath_.get();
}

bool TextWindows::Has(const std::string& form) const {
  if (form == "frmRtfEdit") return rtfEdit_ != nullptr;
  if (form == "frmRtfEditPath") return rtfEditPath_ != nullptr;
  if (form == "frmOldTextEdit") return oldTextEdit_ != nullptr;
  if (form == "frmOldTextEditMulti") return oldTextEditMulti_ != nullptr;
  if (form == "frmOldTextEditPath") return oldTextEditPath_ != nullptr;
  return false;
}

// False covers a cancelled edit as well as an absent window; Has() tells the two apart.
bool TextWindows::Edit(const std::string& form, TextEditRequest& request) {
  if (form == "frmRtfEdit" && rtfEdit_) return rtfEdit_->Edit(request);
  if (form == "frmRtfEditPath" && rtfEditPath_) return rtfEditPath_->Edit(request);
  if (form == "frmOldTextEdit" && oldTextEdit_) return oldTextEdit_->Edit(request);
  if (form == "frmOldTextEditMulti" && oldTextEditMulti_) return oldTextEditMulti_->Edit(request);
  if (form == "frmOldTextEditPath" && oldTextEditPath_) return oldTextEditPath_->Edit(request);
  return false;
}

void TextWindows::FillHeightLists() {
  // In the order the font parameters window fills them.
  if (rtfEdit_) rtfEdit_->FillHeights();
  if (oldTextEdit_) oldTextEdit_->FillHeights();
  if (oldTextEditMulti_) oldTextEditMulti_->FillHeights();
  if (rtfEditPath_) rtfEditPath_->FillHeights();
  if (oldTextEditPath_) oldTextEditPath_->FillHeights();
}

void TextWindows::ShowFormCadBeschriftung(const std::function<void()>& saveAll) {
  // The dialog lives only for this call, and its first callback lets it refresh the height lists
  // of the loaded windows while it is still open.
  frmCadBeschriftung d(owner_, [this] { FillHeightLists(); }, saveAll);
  d.adjustSize();
  d.exec();
}
