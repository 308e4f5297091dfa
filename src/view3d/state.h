// The 3D views' reset: the tool-path view's model, angles, zoom and steps
// (view3d/toolpath_model.h) and the perspective view's projection
// (view3d/perspective_projection.h), as at program start.
#pragma once

void ResetView3dState();
