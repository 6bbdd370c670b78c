// The immediate operand of a code-generator constant node, the leaf the selection routines turn
// every integer constant into.
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/stm8/model/TaReport.h"

TaOp* TaOp::FromConstantNode(const CgCvm& node) {
  PaType* type = node.Type();
  if (node.Kind() != 39 || !type) TaInternalError("TaOp::FromConstantNode", "not a constant node");
  const uint64_t bytes = type->Size();
  if (bytes == 0 || bytes > 8) TaInternalError("TaOp::FromConstantNode", "constant of an unsupported size");
  const auto bits = uint32_t(bytes * 8);
  uint64_t raw = uint64_t(node.Constant(0));
  if (bits > 32) raw |= uint64_t(node.Constant(1)) << 32;
  if (bits < 64) {
    const uint64_t mask = (uint64_t(1) << bits) - 1;
    const uint64_t signBit = uint64_t(1) << (bits - 1);
    raw &= mask;
    if (type->IsSigned() && (raw & signBit)) raw |= ~mask;
  }
  return new TaOp(MakeImm(bits, int64_t(raw)));
}
