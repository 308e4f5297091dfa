// What the text windows need of the windows above them: the main window
// disabled while an editor is open and enabled again with its drawing area
// focused. Installed by app/compose.cpp; tests install their own.
#pragma once
#include "core/port.h"

class TextWindowHost {
 public:
  virtual ~TextWindowHost() = default;
  // The owner's parts (not the window itself, which would disable the
  // editors it owns with it).
  virtual void SetOwnerEnabled(bool) {}
  virtual void FocusDrawingArea() {}
};

Port<TextWindowHost>& TextWindowHostPort();
