// The same-representation test the tree IR uses to skip conversions that do nothing.
#include "compiler_core/optimizer/ir/GoRepresentation.h"

#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

bool IsBitsLike(PaType* type) { return type->AsInteger() || type->AsPointer(); }

}  // namespace

bool GoSameRepresentation(const PaType* a, const PaType* b) {
  // Two nulls count as the same; a null and a type do not.
  if (!a || !b) return a == b;
  if (a->IsSame(b)) return true;
  PaType* x = const_cast<PaType*>(a);
  PaType* y = const_cast<PaType*>(b);
  // Equal size alone is not enough: a type that is neither integer nor pointer matches only
  // through IsSame above.
  return IsBitsLike(x) && IsBitsLike(y) && x->Size() == y->Size();
}

bool GoSamePointedToRepresentation(const PaType* a, const PaType* b) {
  // Two nulls answer false here, unlike in GoSameRepresentation.
  if (!a || !b || !const_cast<PaType*>(a)->AsPointer() || !const_cast<PaType*>(b)->AsPointer()) return false;
  return GoSameRepresentation(a->PointedToType(), b->PointedToType());
}
