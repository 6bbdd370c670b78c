// The CSE controller's own rules; the ones that walk the candidate table, and the address
// questions, wait for the global CSE's candidate records.
#include "compiler_core/optimizer/entry/GoCseController.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>

namespace {

int32_t SizeClass(uint32_t attributes) {
  if (attributes & 0x40) return 5;
  if (attributes & 0x20) return 4;
  if (attributes & 0x10) return 3;
  if (attributes & 0x08) return 2;
  return 1;
}

}  // namespace

void GoCseController::Analyze() { FatalGeneralError("GoCseController::Analyze: not built yet"); }

int32_t GoCseController::Classify(GoGcseCandidate&) { FatalGeneralError("GoCseController::Classify: not built yet"); }

namespace {

bool IsIntegerType(PaType* type) { return type && type->AsInteger(); }

// Down through dependent loads on the offset side of an address addition.
GoCvmAdapter OffsetOf(GoCvmAdapter addition) {
  GoCvmAdapter offset = addition.Op2(false);
  while ((offset.Operator() == go_op_dependent_load || offset.Operator() == go_op_dependent_load_paired) &&
         offset.HasOp2())
    offset = offset.Op2(false);
  return offset;
}

bool IsZero(GoCvmAdapter node) {
  return node.Operator() == go_op_const && node.Constant(0) == 0 && node.Constant(1) == 0;
}

}  // namespace

bool GoCseController::IsNotWorthy(GoCvmAdapter occurrence) {
  GoCvmAdapter value = occurrence.Op2(false);
  switch (value.Operator()) {
  case go_op_const:
  case go_op_auto_addr:
    return true;
  case go_op_convert: {
    if (!IsIntegerType(value.Type()) || !value.HasOp1()) return false;
    GoCvmAdapter operand = value.Op1(false);
    return operand.Operator() == go_op_load && IsIntegerType(operand.Type()) &&
           operand.Type()->Size() >= value.Type()->Size();
  }
  case go_op_load: {
    GoCvmAdapter address = value.Op1(false);
    while (address.Operator() == go_op_addr_add && IsZero(OffsetOf(address))) address = address.Op1(false);
    if (address.Operator() == go_op_auto_addr) return true;
    return address.Operator() == go_op_var_addr && !GoGcseAddressQualifies(addresses_, address);
  }
  case go_op_var_addr:
    return !GoGcseAddressQualifies(addresses_, value);
  case go_op_addr_add: {
    GoCvmAdapter base = value.Op1(false);
    GoCvmAdapter offset = value.Op2(false);
    while (offset.Operator() == go_op_convert && offset.HasOp1()) offset = offset.Op1(false);
    if (offset.Operator() != go_op_const) return false;
    if (base.Operator() == go_op_var_addr || base.Operator() == go_op_auto_addr) return true;
    if (base.Operator() != go_op_load && base.Operator() != go_op_addr_add) return false;
    if (!GoGcseAllowsOffsetRanges(addresses_)) return false;
    GoOffsetRange range = advanced_->IndirectOffsetRange(occurrence.Parent(false));
    int64_t constant = int64_t(uint64_t(uint32_t(offset.Constant(1))) << 32 | uint32_t(offset.Constant(0)));
    return constant >= range.first && constant <= range.second && !GoGcseAddressQualifies(addresses_, value);
  }
  default:
    return false;
  }
}

bool GoGcseAddressQualifies(GoGcseImpl*, GoCvmAdapter) { FatalGeneralError("GoGcseImpl: address qualification not built yet"); }

bool GoGcseAllowsOffsetRanges(GoGcseImpl*) { FatalGeneralError("GoGcseImpl: offset ranges not built yet"); }

bool GoCseController::IsTooRare(const std::vector<GoCvmAdapter>& occurrences, bool flag) {
  if (occurrences.empty()) return true;
  int32_t smallest = 5;
  for (GoCvmAdapter occurrence : occurrences) smallest = std::min(smallest, SizeClass(occurrence.Attributes()));
  size_t count = occurrences.size();
  if (count < size_t(smallest)) return true;
  if (count > 1) return false;
  return occurrences.front().Operator() == go_op_dependent_load || !flag;
}
