// The pocket and the thinning of a part picked in the drawing: the chain of
// lines, arcs and runs around the pick (join tolerance 3 hundredths), its
// drawn elements moved to layer 9, the libraries' result added on the part's
// layer as one group. Rich texts go to their own routines. Both set their
// own undo point (undo kind 1), repaint, report and show the next prompt; a
// library failure tells the user and leaves the drawing as it was.
#pragma once
#include <cstdint>

// The pocket of a closed outline with the pocket dialog's kind, angle,
// overlap and tool (gBahnKorrToolRadius); helix plunge circles on layer 10
// in red. An open chain, or a part that starts none, changes nothing. An
// element on layer 9 or above is left alone (picked keeps its value).
void ClearPickedPartPocket(int32_t& picked, int16_t& error);

// The chain (open or closed) reduced to fewer lines, or lines and arcs,
// with gThinningParams; an open chain is ordered from one of its ends.
void ReducePickedPartPoints(int32_t& picked, int16_t& error);
