// What the cam area needs from the areas above it, built as core/ports.h
// describes: the interfaces, one Port<Interface>& <Name>Port() each, installed
// by app/compose.cpp and by the test support.
#pragma once
#include "cam/geometry/geometry_hooks.h"
#include "core/port.h"

// Painting single records, direct painting, the hover search, the picked
// element, line-type patterns and the active command of the drawing area.
Port<GeometryViewHooks>& GeometryViewPort();
// The surface model's zone routines (refusing ones until it is built).
Port<ZoneRoutines>& ZoneRoutinesPort();
