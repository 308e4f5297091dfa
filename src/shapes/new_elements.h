// Writing generated elements: the two styles of the generators and the
// append of one record at gElementCount. The generators write their records
// first and let the view paint what was appended once at the end.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

// A new element of the current drawing style: the current layer and its
// colour, the current line thickness and its dash pattern (the current line
// type on layer 9, else solid). base carries the section words every drawing
// command copies into its elements.
ElementRecord OutlineElement(const ElementRecord& base, int16_t type);
// A construction element on layer 9, fine, with the given dash pattern.
ElementRecord ConstructionElement(const ElementRecord& base, int16_t type, int16_t dash);
// base with type, layer and the layer's colour set.
ElementRecord ElementOnLayer(const ElementRecord& base, int16_t type, int16_t layer);

// Appends r at gElementCount and commits it; false (status from the store,
// which has shown its own message) when the store is full.
bool AppendGeneratedElement(const ElementRecord& r, int16_t& status);
