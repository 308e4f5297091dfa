// The per-type rules of the copy-and-append pass: for mirror, move and rotate,
// one function per element type that turns the copy (c) of a source (s) and
// says whether the copy is kept; zone copies note what must follow in p.
#pragma once
#include <array>

#include "cam/geometry/transform.h"
#include "core/records/element_kinds.h"

using TransformRule = bool (*)(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p);
using TransformRuleTable = std::array<TransformRule, kElementTypeSlots>;

const TransformRuleTable& TransformRulesOf(TransformKind kind);
