// The mark of a failing line in the CNC editor: while the error's box
// stands the line is 5 points larger, bold and dark cyan, then it looks as
// before. The mark lies over the text's own formats (as a highlighter's
// would): it changes neither the program text nor its undo steps, so the
// program counts neither as changed nor as outdated by it. Window thread.
#pragma once
#include <cstdint>

class QPlainTextEdit;

// Where editor line (from 1) starts, as a character position of the editor's
// text, and how many characters it has without its line end. Lines are
// counted as the program text counts them: a line or paragraph separator
// inside a paragraph ends a line too. False when the text has no such line.
bool CncEditorLineRange(const QPlainTextEdit& editor, int32_t line, int32_t& start, int32_t& length);
// The characters from start to start + length marked; the caret goes to
// start, which is scrolled into view.
void HighlightCncEditorRange(QPlainTextEdit& editor, int32_t start, int32_t length);
// The same characters as they were before the mark.
void UnhighlightCncEditorRange(QPlainTextEdit& editor, int32_t start, int32_t length);
