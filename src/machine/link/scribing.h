// Scribing strokes: a straight line marked by a tool that Z lowers and, in
// the dialog variant, relay 6 switches; run directly through the cycles'
// move routine.
#pragma once

// One stroke of gZarnScribeStroke with relay 6, message and machining time.
void RunScribingFromDialog();
// One stroke without relay handling (the table switches the relay itself).
void RunScribingTableRow();
