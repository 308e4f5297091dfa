// Global state of the shape generators that no lower area keeps. The symbol
// buffer's count and the placement state are the symbol readers'
// (files/legacy/state.h), the picture table the drawing files'
// (files/state.h).
#pragma once
#include <string>

// The picture file loaded for placing.
inline std::string gPicturePath;

void ResetShapesState();
