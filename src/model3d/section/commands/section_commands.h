// The command engine of the section window: the two click stages, the
// double click and the command state they share. Every command is one row of
// a table (id -> first-stage and second-stage handler); every element they
// create starts from one template that ties it to the shown section. The
// window only forwards clicks, double clicks and keys.
#pragma once
#include <cstdint>

class SurfSchnittHost;

// ResetModel3dState (model3d/state.h) puts them back as at program start.
// The two picks of trim and extend, or the record whose point moves and its
// neighbour in the run that shares the vertex (global indices; -1 / 0 none).
inline int32_t gTrimElement1 = 0;
inline int32_t gTrimElement2 = 0;
// Which point moves: 1 the first, 2 the second (or the shared vertex with the
// next record), 3 an arc's centre; 0 nothing picked.
inline int16_t gMovePointKind = 0;

// One click in the picture (or a typed point): the second stage while a
// command waits for its further point, else the first stage of the active
// command; then the last input point and the labels.
void RunSurfSchnittClick(SurfSchnittHost& host);
// The second stage alone (the running flag is set).
void HandleSurfSchnittSecondClick(SurfSchnittHost& host);
// Ends the polygon or curve being entered at the double-click point.
void HandleSurfSchnittDoubleClick(SurfSchnittHost& host);
// Completes the run ending at the store's last record: a single record
// becomes a line (or goes when its points are equal), a curve is drawn.
void FinishSurfSchnittCurveRun(SurfSchnittHost& host);
// F11 while a polygon or curve is being entered: the last record of the run
// is taken back and its start becomes the point to continue from.
void TakeBackSurfSchnittRunPoint(SurfSchnittHost& host);

// The rotate command back at its first step, waiting for the next set.
void RestartSurfSchnittRotation(SurfSchnittHost& host);

// The new-element template: gCurrentElement cleared, then type, first point,
// the zone element's layer, colour and zone id, the shown section index, line
// type 1 with dash entry 1 (curves solid -1), section number -1, the model
// words, pickable.
void OpenSurfSchnittElement(int16_t type, int32_t x, int32_t y);
