// The user-defined section from the OpenGL model view: the section-plane
// dialog over the view.
#pragma once
#include "model3d/glview/view_sections.h"

class QWidget;

// The preparation, then the section-plane dialog frmSchnittSTL, modeless with
// owner as parent (one dialog at a time). With a full element store the
// dialog stays closed: it could store nothing. The caller hides its view on
// StoreFull.
ViewSectionResult RunUserViewSection(float viewAngleX, float viewAngleY, float viewAngleZ, QWidget* owner);
