// The per-kind layout of the parameter fields of the standard technology
// dialog of the mode: captions, unit labels and which rows are visible for
// the edited technology's kind, target kind and number, and the speed
// controls of its machining unit. The model keeps every property the layout
// leaves alone, so a caption set for one kind stays until a layout resets it.
#pragma once

void LayoutTechnoParamFields();
// The turning dialog's layout (frmTechnoZudida).
void LayoutTurningTechnoParamFields();
