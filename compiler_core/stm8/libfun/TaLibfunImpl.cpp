// The routine's target: the module's label under the name of the flavour the call reaches, as
// a direct address (16 bits near, 24 far) whose value stands for the label's name; and the
// pieces the expansions share: the flag clobber set, 24-bit addresses, fixed conventions.
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace ta_libfun {

namespace {

// The small library keeps the far flavour of a routine apart, for far functions of the small
// code model; the other libraries hold only far routines, under the routines' own names.
std::string FlavourName(const std::string& routine, bool far) {
  return far && TaIsSmallCodeModel() ? routine + "_f" : routine;
}

}  // namespace

TaOp Impl::Target(bool far) const {
  TaOp& target = target_[far];
  if (!target.IsEmpty()) return target;
  TaOutput* output = TaOutput::Connected();
  if (!output) FatalGeneralError("Trying to access output generator before installing it.");
  label_[far] = output->ModuleLabel(FlavourName(RoutineName(), far));
  // CALLF and JPF take a 24-bit address; a 16-bit one has no far form.
  const uint32_t bits = far ? 24 : 16;
  const EctValueNumberRef name = EctValueNumberRef::MakeString(bits, label_[far]->Name(), true);
  target = TaOp::MakeInd(0, TaOp::Imm(bits, name), false);
  return target;
}

bool Impl::Apply(EctInputContext& input, EctOutputContext& output, const TaOp&) const {
  return DoApply(input, output);
}

}  // namespace ta_libfun

namespace ta_libfun {

void InsertFlagClobber(SmallBitSet& defined) {
  for (uint32_t flag : {TaReg::kFlagC, TaReg::kFlagZ, TaReg::kFlagN, TaReg::kFlagV}) defined.Insert(flag);
}

void ClobberFlags(EctOutputContext& output) {
  for (uint32_t flag : {TaReg::kFlagV, TaReg::kFlagZ, TaReg::kFlagC, TaReg::kFlagN})
    output.SetValue(flag, EctValueNumberRef::MakeUnknown(1));
}

EctValueNumberRef Address24(const EctValueNumberRef& value) { return value.Cast(24, 16, false); }

EctValueNumberRef Address24(EctInputContext& input, uint32_t reg) { return Address24(input.GetValue(reg)); }

bool ImplFixed::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  for (uint32_t reg : convention_.used) used.Insert(reg);
  for (uint32_t reg : convention_.defined) defined.Insert(reg);
  InsertFlagClobber(defined);
  return true;
}

}  // namespace ta_libfun
