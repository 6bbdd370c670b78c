// The types the expression and call conversions read: a lowered node's type as the back end's
// type, and the type a converted pointer value points to.
#pragma once

#include "compiler_core/optimizer/builder/GoBuildValues.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"

inline PaType* Il2cvmTypeOf(const expr_node* node) { return pa_type_for(node->type); }

// Null for a value that is not a pointer (or has no node).
inline PaType* Il2cvmPointedTo(const GoBuildValue& value) {
  PaType* type = value.node ? value.node->Type() : nullptr;
  return type && type->AsPointer() ? type->PointedToType() : nullptr;
}
