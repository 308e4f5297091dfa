// The dialogs that take over from a drawing command: the text editors and the
// technology dialogs, each opened through one entry point of ElementDialogs,
// and the value dialogs (CadDialogs::EditValue). What OK and cancel then do
// to the drawing is the Run… routine below, so the dialogs' windows only
// edit values. The neutral
// class says in the status bar that the dialog is not available yet and
// answers as cancelled.
#pragma once
#include <cstdint>
#include <string>

#include "core/port.h"

// A text editor as a command opens it: the form, its caption, the text to
// start from (empty for a new element) and, for the TrueType frames, the
// right margin in twips. OK hands back the edited text.
struct TextEditorCall {
  std::string form;
  std::string caption;
  std::string text;
  int32_t rightMarginTwips = 0;
  // A window that took the text slot itself (so a full store keeps it open)
  // hands it back here; 0: the slot is taken on storing.
  int16_t textSlot = 0;
};

// A value dialog (frmEditDimension with a value and a text height,
// frmSimpleInput with one value): caption, labels, unit and limits of the
// first field, the values shown (millimetres or degrees). hasHeight: the
// second field is shown.
struct ValueDialogCall {
  std::string form;
  std::string caption;
  std::string label;
  std::string unit;
  double value = 0;
  double minimum = 0;
  double maximum = 0;
  bool hasHeight = false;
  double height = 0;
};

class ElementDialogs {
 public:
  virtual ~ElementDialogs() = default;
  // True when confirmed, with the answer in call.
  virtual bool EditText(TextEditorCall& call);
  // The technology dialog on gEditTechno and the additional-technology
  // dialog on gEditAddTechno; true when confirmed.
  virtual bool EditTechno();
  virtual bool EditAddTechno();
};

Port<ElementDialogs>& ElementDialogsPort();
// The dialogs in force (installed through ElementDialogsPort()).
ElementDialogs& ElementDialogsInForce();

// ---- What the dialogs' OK and cancel do (the command has filled
// gCurrentElement; gCorrectingElement -1: it is a copy of gSelectedElement).

// Opens the editor for gCurrentElement and finishes it: a new text is stored
// in the text table and the element appended; a correction deletes the
// picked element and appends the copy. An empty text stores nothing; an
// emptied TrueType text removes the corrected element, an emptied stroke
// text leaves it. A full text store stores nothing and writes no slot in
// use. TrueType frames are measured (and drawn) as they are stored, texts
// on arcs only measured. Then the repaint and the command's title and
// prompt; after a new text on an arc the command waits for the next arc.
void RunTextEditor(TextEditorCall call);
// Opens a value dialog for gValueEditKind (0 length, 1 angle, 2 radius
// dimension, 4 new unclamp position, 5 its height corrected, 6 text height
// of an information text) and finishes it. A value outside the limits is
// refused with a message and the dialog asked again. When the store cannot
// take the replacement nothing is added and the picked element stays.
void RunValueDialog(ValueDialogCall call);
// The technology and additional-technology dialogs on the marker in
// gCurrentElement: OK stores the record and appends the marker (a
// correction replaces the old marker and its record); cancel appends nothing.
void RunTechnoDialog();
void RunAddTechnoDialog();
