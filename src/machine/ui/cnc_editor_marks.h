// The marks a program run lays on the CNC editor: the colours of the lines
// it runs (the current line, the lines done) until the run is over, and the
// mark of a failing line (while the error's box stands the line is 5 points
// larger, bold and dark cyan, then it looks as before). Both lie over the
// text's own formats in the layout of the line (as a highlighter's would):
// they change neither the program text nor its undo steps, so the program
// counts neither as changed nor as outdated by them, and Ctrl+Z has nothing
// of them to undo. Window thread.
#pragma once
#include <cstdint>

class QColor;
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
// Editor line (paragraph, from 1) drawn in colour, over any colour the run
// gave it before and under a failing line's mark. Nothing when the text has
// no such line.
void ColourCncEditorLine(QPlainTextEdit& editor, int32_t line, const QColor& colour);
// Every line the run coloured drawn in its own colour again.
void ClearCncEditorColours(QPlainTextEdit& editor);
