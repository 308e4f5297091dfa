// The one-step undo. Elements are only ever appended or flagged deleted, so
// the undo point is the element count when it was set (gUndoMark) plus what
// the following command did (gUndoKind).
#pragma once
#include <cstdint>

// Makes the present state final: deletions up to the previous mark become
// permanent and release their texts and technologies; the mark moves to the
// element count.
void SetUndoPoint();
// Goes back to the undo point after gUndoKind and repaints the drawing, or the
// surface section window while it is open.
void RestoreUndoPoint();
// What a command does when the store refuses to grow part-way: everything it
// deleted since the undo point comes back and everything it appended goes,
// at once, without repaint or prompt.
void RollBackToUndoPoint();

// The kinds a command sets after SetUndoPoint.
constexpr int16_t kUndoAppended = 0;
constexpr int16_t kUndoDeletedAndAppended = 1;
constexpr int16_t kUndoDeleted = 2;
