// frmRtfEditPath.
#include "text/ui/frm_rtf_edit_path.h"

#include <QAction>
#include <QHBoxLayout>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/records/element_record.h"
#include "core/text/text_ids.h"
#include "text/editors/placement_words.h"
#include "text/ui/text_window_parts.h"

// Extends the common editor window for texts on an arc, with one toolbar for the side and one for
// the direction. Together with the inherited alignment buttons they form a single plane word,
// which ShowPlacement splits into three buttons and WritePlacement joins again. Clicks on the two
// new bars return the focus to the text.
frmRtfEditPath::frmRtfEditPath(QWidget* owner) : RtfEditorWindow(owner, "frmRtfEditPath", false) {
  Toolbar2 = new NumberedToolBar("Toolbar2", this);
  Toolbar2->AddButton(1, QStringLiteral("Außen"), texts::kTextOutsideArc, true, 1);
  Toolbar2->AddButton(2, QStringLiteral("Auf"), texts::kTextCentredOnArc, true, 1);
  Toolbar2->AddButton(3, QStringLiteral("Innen"), texts::kTextInsideArc, true, 1);
  Toolbar2->Press(1);
  Toolbar3 = new NumberedToolBar("Toolbar3", this);
  Toolbar3->AddButton(1, QStringLiteral("Uhrz."), texts::kTextClockwise, true, 1);
  Toolbar3->AddButton(2, QStringLiteral("Gegen"), texts::kTextCounterClockwise, true, 1);
  Toolbar3->Press(1);
  for (NumberedToolBar* bar : {Toolbar2, Toolbar3})
    for (const int n : {1, 2, 3})
      if (QAction* a = bar->Button(n)) connect(a, &QAction::triggered, this, [this] { RichTextBox1->setFocus(); });
  auto* row = new QHBoxLayout;
  row->addWidget(Toolbar2);
  row->addWidget(Toolbar3);
  row->addStretch();
  layout_->insertLayout(2, row);
}

void frmRtfEditPath::ShowPlacement(const ElementRecord& e) {
  // Without a selection the caret goes to the start, so the style shown is that of the beginning
  // of the text; an existing selection is left alone.
  if (!RichTextBox1->textCursor().hasSelection()) {
    QTextCursor c = RichTextBox1->textCursor();
    c.setPosition(0);
    RichTextBox1->setTextCursor(c);
    ShowCaretStyle();
  }
  Toolbar1->Press(ButtonForWord(kRtfArcAlign, e.plane));
  Toolbar2->Press(ButtonForWord(kRtfArcSide, e.plane));
  Toolbar3->Press(ButtonForWord(kRtfArcDirection, e.plane));
}

void frmRtfEditPath::WritePlacement(ElementRecord& e) {
  e.plane = ArcWord(kRtfArcAlign, kRtfArcSide, kRtfArcDirection, Toolbar1->Pressed(1), Toolbar2->Pressed(1),
                    Toolbar3->Pressed(1));
}
