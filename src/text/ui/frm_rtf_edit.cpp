// frmRtfEdit.
#include "text/ui/frm_rtf_edit.h"

#include <QAction>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/records/element_record.h"
#include "core/text/text_ids.h"
#include "text/editors/placement_words.h"
#include "text/ui/text_window_parts.h"

// Adds a vertical placement toolbar to the common editor window and maps its pressed button to and
// from the element's plane word. Each button click returns the focus to the text, so typing can go
// on at once.
frmRtfEdit::frmRtfEdit(QWidget* owner) : RtfEditorWindow(owner, "frmRtfEdit", true) {
  Toolbar2 = new NumberedToolBar("Toolbar2", this);
  Toolbar2->AddButton(1, QStringLiteral("Oben"), texts::kAlignTop, true, 1);
  Toolbar2->AddButton(2, QStringLiteral("V-Mitte"), texts::kAlignMiddle, true, 1);
  Toolbar2->AddButton(3, QStringLiteral("Unten"), texts::kAlignBottom, true, 1);
  Toolbar2->Press(1);
  for (const int n : {1, 2, 3})
    connect(Toolbar2->Button(n), &QAction::triggered, this, [this] { RichTextBox1->setFocus(); });
  layout_->insertWidget(2, Toolbar2);
}

void frmRtfEdit::ShowPlacement(const ElementRecord& e) {
  ShowCaretStyle();
  Toolbar2->Press(ButtonForWord(kRtfFrameVertical, e.plane));
}

// Replaces the whole plane word, not just some bits of it; ShowPlacement reads it back through the
// same table.
void frmRtfEdit::WritePlacement(ElementRecord& e) { e.plane = WordPart(kRtfFrameVertical, Toolbar2->Pressed(1)); }
