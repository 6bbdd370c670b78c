// The optimizer's STM8 configuration, the cluster keys of static data, and the per-routine
// answers about intrinsics and byte operations.
#include "compiler_core/stm8/TGoTargetControl.h"

#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/TGoCseController.h"
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"

#include <algorithm>
#include <iterator>

namespace {

// The optimizer's jump kind taken when its condition is false, whose feature STM8 wants.
constexpr int32_t kJumpIfFalse = 8;
constexpr uint8_t kStaticStorage = 1;

bool IsStaticVariable(PaSymbol* symbol) {
  const auto* variable = dynamic_cast<const PaVariableSymbolTQF*>(symbol);
  return variable && variable->Variable()->storage_kind == kStaticStorage;
}

// The operators of "&=", "|=" and of a store: what a bit instruction can do to one byte.
constexpr int32_t kByteOperators[] = {31, 32, go_op_store};

int32_t BitsOf(PaType* type) {
  return type && TcType::IsValidNumber(type->Parst()) ? TcType::BitSize(type->Parst()) : 0;
}

}  // namespace

void TGoTargetControl::ConfigureOptimizer(GoSetupAccessor& optimizer, bool noShattering, bool noLeafOpt) {
  optimizer.SetTargetControl(this);
  optimizer.SetChipSize(1);
  for (int32_t n : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 16, 17, 20, 22, 23, 25, 27, 28, 29, 31, 36}) optimizer.EnableFlag(n);
  if (!noShattering) optimizer.EnableFlag(24);
  for (int32_t n : {7, 12, 13, 14, 15, 19, 26, 30, 34, 35}) optimizer.DisableFlag(n);
  if (noLeafOpt)
    optimizer.EnableFlag(32);
  else
    optimizer.DisableFlag(32);
  // The words of #pragma optimize that switch the module's sharing passes off for one function.
  optimizer.AddPragmaWords({"no_crossjump", "no_crosscall", "no_relays"});
  optimizer.SetKindFeature(kJumpIfFalse);
  optimizer.SetOperationTypes(TGoTargetControlAdvanced::kByteOperation, {TcType::kChar, TcType::kUnsignedChar});
}

GoTargetControlAdvanced* TGoTargetControl::CreateAdvanced(PaSymbol* routine, int32_t goal, int32_t levelClass,
                                                          bool noSizeConstraints) {
  return new TGoTargetControlAdvanced(*this, routine, goal, levelClass, noSizeConstraints, intrinsics_);
}

int32_t TGoTargetControl::ClusterKey(PaSymbol* variable, GoWord word) {
  return MemoryClusterKey(GoTargetControl::ClusterKey(variable, word), variable);
}

int32_t TGoTargetControl::MemoryClusterKey(int32_t generic, PaSymbol* variable) {
  PaType* type = variable->Type();
  const int32_t memory = type->HasMemoryAttribute() ? type->MemoryAttribute() & 7 : 0;
  return 2 * (8 * generic + memory) + (IsStaticVariable(variable) ? 1 : 0);
}

GoCseController* TGoTargetControlAdvanced::CreateCseController(GoCseTable* candidates, GoCseTable* addresses) {
  return new TGoCseController(candidates, addresses, *this);
}

bool TGoTargetControlAdvanced::AllowsUpdateAccess(int32_t op, GoCvmAdapter node) {
  if (op != kByteOperation) return GoTracingTargetControlAdvanced::AllowsUpdateAccess(op, node);
  const int32_t kind = node.Operator();
  if (std::find(std::begin(kByteOperators), std::end(kByteOperators), kind) == std::end(kByteOperators)) return false;
  if (BitsOf(node.Type()) != 8 || !node.HasOp1()) return false;
  // BSET, BRES and BCCM name the byte by a constant address of one or two bytes.
  GoCvmAdapter address = node.Op1(false);
  if (address.Operator() != go_op_const && address.Operator() != go_op_var_addr) return false;
  // A byte of EEPROM is written by a routine that programs it, never by a bit instruction.
  PaType* type = address.Type();
  if (!type || type->Parst() == TcType::kEepromPointer) return false;
  const int32_t bits = BitsOf(type);
  return bits == 8 || bits == 16;
}

bool TGoTargetControlAdvanced::FindIntrinsic(PaSymbol* function, int32_t* number) {
  return intrinsics_ && function && intrinsics_->IntrinsicNumberOf(function, number);
}

bool TGoTargetControlAdvanced::IntrinsicFlagQuery(GoWord number, GoWord parameter) {
  return intrinsics_ && parameter >= 0 && intrinsics_->IntrinsicParameterMarked(int32_t(number), size_t(parameter));
}
