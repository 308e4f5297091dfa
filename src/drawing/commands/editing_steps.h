// Inside the drawing-command engine: the steps of the editing commands, which
// work on elements already in the drawing (move, copy, rotate, circular
// array, mirror, trim and extend, move a construction point or a corner,
// change properties and convert, split a line). The click routing calls them
// through its table of steps.
#pragma once
#include <cstdint>

// Move (1006) and copy (1023): the set, the from-point, the to-points.
void MoveCopyFirstClick();
// The selection window's second corner of move, copy, rotate and the
// circular array; rotate's angle click.
void SelectionLaterClick();
// Rotate (1022) and the circular array (1046).
void RotateArrayFirstClick();
// The four mirror commands (1042 to 1045).
void MirrorFirstClick();
void MirrorLaterClick();
// The five trim and extend commands (1048, 1139 to 1142).
void TrimExtendClick();
// The operation of trim-and-extend command id on two picked lines or arcs
// (element and pick point each): the carriers cut, the notices shown with
// the icon given, the ends moved. err -1 after a notice or a full store.
// lineOrders: as "TRIMMEN", "TRIMMEN 2 ZEICHNUNGSTEILE" orders two cuts by
// the line's pick when the arc was picked first.
void CutPickedPairAndMove(int32_t id, int32_t e1, int32_t x1, int32_t y1, int32_t e2, int32_t x2, int32_t y2,
                          int16_t& err, int16_t noticeIcon, bool lineOrders);
// Move construction point (1075), rectangle-like corners included.
void MovePointFirstClick();
void MovePointLaterClick();
// Change properties (1047) and the two conversions (1143, 1144).
void PropertiesFirstClick();
void PropertiesLaterClick();
// Split line (1133).
void SplitLineClick();
