// The technology dialog choice and the windows behind it.
#include "element_dialog_windows.h"

#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_gewinde.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_stl.h"
#include "cam/techno/techno_stl_zudida.h"
#include "cam/techno/techno_zudida.h"
#include "cam/ui/frm_techno_add_dispense.h"
#include "cam/ui/frm_techno_gewinde.h"
#include "cam/ui/frm_techno_rel7.h"
#include "cam/ui/frm_techno_stl.h"
#include "cam/ui/frm_techno_stl_zudida.h"
#include "cam/ui/frm_techno_zudida.h"
#include "cam/ui/frm_techno_zudida_gewinde.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/state.h"
#include "drawing/ui/dialogs/text_editor_entry.h"
#include "text/ui/text_windows.h"

namespace {
// Chooses the window for a technology, dispensing or text edit and hands its result back to the
// drawing command. Load builds five windows that are reused until Unload destroys them, while the
// two STL windows are built for a single opening and need only the owner. Where no window fits,
// EditTechno shows a box and returns false; the dispensing and text edits fall back to the
// ElementDialogs base.
constexpr int32_t kTechnologyFunction = 1001;
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the window
// classes, and unique_ptr needs the complete type to delete one.
ProgramElementDialogs::ProgramElementDialogs() = default;
ProgramElementDialogs::~ProgramElementDialogs() = default;

void ProgramElementDialogs::Load(QWidget* owner) {
  LoadTechnoDialogs();
  owner_ = owner;
  rel7_ = std::make_unique<FrmTechnoRel7>(owner);
  thread_ = std::make_unique<FrmTechnoGewinde>(owner);
  turning_ = std::make_unique<FrmTechnoZudida>(owner);
  turningThread_ = std::make_unique<FrmTechnoZudidaGewinde>(owner);
  dispense_ = std::make_unique<FrmTechnoAddDispense>(owner);
}

// Destroys the windows in the reverse order of Load. The pointers are null afterwards, which
// EditTechno and EditAddTechno test before they use a window.
void ProgramElementDialogs::Unload() {
  dispense_.reset();
  turningThread_.reset();
  turning_.reset();
  thread_.reset();
  rel7_.reset();
}

// ChooseTechnoDialog returns the window's name, and each branch also requires that its window or
// the owner exists. A known name without its window therefore runs on to the last test and ends in
// the box there. The dialog data is prepared before Run in every branch.
bool ProgramElementDialogs::EditTechno() {
  SetStatusPrompt(LoadResText(texts::kEnterData));
  const std::string form = ChooseTechnoDialog();
  if (form == "frmTechnoGewinde" && thread_) {
    PrepareThreadTechnoDialog();
    return thread_->Run();
  }
  if (form == "frmTechnoZudidaGewinde" && turningThread_) {
    // The turning thread window loads its own form data first, then shares the preparation of the
    // plain thread window.
    TechnoGewindeFormLoad(frmTechnoZudidaGewinde);
    PrepareThreadTechnoDialog();
    return turningThread_->Run();
  }
  if (form == "frmTechnoZudida" && turning_) {
    // OK and Cancel unload the turning dialog: every opening loads it anew.
    LoadTechnoZudidaAnew();
    PrepareTechnoDialog();
    return turning_->Run();
  }
  if (form == "frmTechnoSTL" && owner_ != nullptr) {
    // Every opening loads the window anew; closing it unloads it.
    PrepareStlTechnoDialog();
    FrmTechnoSTL window(owner_);
    window.adjustSize();
    // Centres the window on the owner's frame, so its size must be settled first. For an owner
    // centred at (500, 400) and a window of 300 x 200, whose rect centre is (149, 99), the corner
    // goes to (351, 301).
    window.move(owner_->frameGeometry().center() - window.rect().center());
    return window.Run();
  }
  if (form == "frmTechnoSTLZudida" && owner_ != nullptr) {
    PrepareStlTurningTechnoDialog();
    FrmTechnoSTLZudida window(owner_);
    window.adjustSize();
    window.move(owner_->frameGeometry().center() - window.rect().center());
    return window.Run();
  }
  // Past this test rel7_ is known to exist.
  if (form != "frmTechnoRel7" || !rel7_) {
    // The command takes the main window back and waits for the next part.
    ShowMessageBox(FormatResText1(texts::kNotAvailableYet, form), kMbOk | kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
    return false;
  }
  rel7_->LoadIfUnloaded();
  PrepareTechnoDialog();
  return rel7_->Run();
}

bool ProgramElementDialogs::EditAddTechno() {
  if (!dispense_) return ElementDialogs::EditAddTechno();
  if (gCadFunction == kTechnologyFunction)
    SetStatusTitleAndPrompt(LoadResText(texts::kAddTechnologyTitle), LoadResText(texts::kEnterData));
  else
    SetStatusPrompt(LoadResText(texts::kEnterData));
  return dispense_->Run(gEditAddTechno);
}

bool ProgramElementDialogs::EditText(TextEditorCall& call) {
  // The null test comes first, so Has is asked only once SetTextWindows has supplied the windows.
  if (textWindows_ == nullptr || !textWindows_->Has(call.form)) return ElementDialogs::EditText(call);
  return EditTextInWindows(*textWindows_, call);
}
