// The generic answer on hidden result pointers.
#include "compiler_core/stm8/cg_seam/BeCallingConvention.h"

#include "compiler_core/parser/tqf_specific/objects/PaType.h"

PaType* BeCallingConvention::HiddenResultPointerType(PaType* returnType, uint64_t size) const {
  if (returnType->AsScalar() && size <= resultLimit_) return nullptr;
  return returnType->PointerTo();
}
