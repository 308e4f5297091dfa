// The per-kind layout of the parameter fields of the standard technology
// dialog of the mode: captions, unit labels and which rows are visible for
// the edited technology's kind, target kind and number. The milling and the
// turning dialog bring the layout; until then a stand-in leaves the fields
// as they are.
#pragma once

void LayoutTechnoParamFields();
