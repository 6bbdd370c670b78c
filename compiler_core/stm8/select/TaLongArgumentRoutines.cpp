// Arguments too large to push piece by piece: a library routine copies the object from its
// address in ?w0 (?e0 for a 24-bit address) onto the stack, the count in X or A, and leaves it
// pushed. The argument registers of the list received end here: these rules pass on none.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <initializer_list>

namespace {

// A node per register of the routine, in the order given; the one of `sourceClass` is defined
// from the address, the others only destroyed (`live`: activated as well).
struct RoutineRegister {
  int32_t cls;
  bool live;
};
struct AddressPreference {
  int32_t cls;
  int64_t weight;
};

void AllocateLongArgument(void* input, void* output, std::initializer_list<RoutineRegister> registers,
                          int32_t sourceClass, int64_t weight, std::initializer_list<AddressPreference> preferences) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* address = TaChildNode(input, true);
  std::vector<C01::reg_node*> nodes;
  for (const RoutineRegister& reg : registers) {
    C01::reg_node* node = regal.NewRegvar(reg.cls, reg.live);
    regal.Defines(node, reg.cls == sourceClass ? address : nullptr, reg.cls == sourceClass ? weight : 0);
    nodes.push_back(node);
  }
  for (const AddressPreference& preference : preferences) regal.AddPref(address, preference.cls, preference.weight);
  regal.Release(address);
  regal.Release(TaChildNode(input, false));
  for (C01::reg_node* node : nodes) regal.Release(node);
  TaRecord(output)->value = nullptr;
}

// The routine's registers taken, then the count: an 8-bit immediate in A (`countInA`), else a
// 16-bit one in X, and the call. The address is in place already.
void CallCopier(void* input, size_t registers, bool countInA, const TaLibfun::Base& (*routine)(int32_t)) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  for (size_t i = 0; i < registers; ++i) regal.GetNextReg();
  const BeCvm& argument = TaTreeNode(input);
  const uint64_t size = argument.Size();
  if (size > (countInA ? 0xFFu : 0xFFFFu)) FatalGeneralError("action0926: object too large");
  if (countInA)
    TaInstrFactory::LD(TaOp::FromRegisterIndex(TaReg::kA), TaOp::MakeImm(8, int64_t(size)));
  else
    TaInstrFactory::LDW(TaOp::FromRegisterIndex(TaReg::kX), TaOp::MakeImm(16, int64_t(size)));
  TaGen::LibCall(routine(int32_t(size)), TaIsVolatileAccess(argument), true);
}

void EmitLongArgument(void* input, size_t registers, uint32_t pointer, bool countInA,
                      const TaLibfun::Base& (*routine)(int32_t)) {
  TaAction::Transfer(TaOp::FromRegisterIndex(pointer), TaChildOperand(input, true, "Stm8EmitLongArgument"));
  CallCopier(input, registers, countInA, routine);
}

}  // namespace

void Stm8AllocateLongArgument8(void* input, void* output) {
  AllocateLongArgument(
      input, output,
      {{TaClass::kA, false}, {TaClass::kX, false}, {TaClass::kY, false}, {TaClass::kW0, false}, {TaClass::kB2, false}}, -1,
      0, {{TaClass::kA, 1}});
}
// The 8-bit address zero-extended into ?w0, its low byte first: the address may be in ?b0.
void Stm8EmitLongArgument8(void* input, void*) {
  TaAction::Transfer(TaOp::FromRegisterIndex(TaReg::kB0 + 1), TaChildOperand(input, true, "Stm8EmitLongArgument8"));
  TaAction::Clear(TaOp::FromRegisterIndex(TaReg::kB0));
  CallCopier(input, 5, true, &TaLibfun::LongArg16Small);
}
void Stm8AllocateLongArgument16(void* input, void* output) {
  AllocateLongArgument(input, output, {{TaClass::kA, true}, {TaClass::kX, false}, {TaClass::kY, false}, {TaClass::kW0, false}},
                       TaClass::kW0, 2, {{TaClass::kXY, 2}, {TaClass::kX, 1}});
}
void Stm8EmitLongArgument16(void* input, void*) { EmitLongArgument(input, 4, TaReg::kW0, false, &TaLibfun::LongArg16); }
void Stm8AllocateLongArgument16Small(void* input, void* output) {
  AllocateLongArgument(
      input, output,
      {{TaClass::kA, true}, {TaClass::kX, false}, {TaClass::kY, false}, {TaClass::kW0, false}, {TaClass::kB2, true}}, TaClass::kW0,
      2, {{TaClass::kXY, 2}, {TaClass::kX, 1}});
}
void Stm8EmitLongArgument16Small(void* input, void*) {
  EmitLongArgument(input, 5, TaReg::kW0, true, &TaLibfun::LongArg16Small);
}
void Stm8AllocateLongArgument24(void* input, void* output) {
  AllocateLongArgument(input, output, {{TaClass::kA, false}, {TaClass::kX, false}, {TaClass::kB0, true}, {TaClass::kE0, false}},
                       TaClass::kE0, 6, {});
}
void Stm8EmitLongArgument24(void* input, void*) { EmitLongArgument(input, 4, TaReg::kE0, false, &TaLibfun::LongArg24); }
