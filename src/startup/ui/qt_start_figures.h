// The start figures as Qt sees them: the primary screen and the installed
// scalable fonts.
#pragma once
#include "startup/start_figures.h"

StartFigures QtStartFigures();
