// The common implementation of the runtime-library routine expansions: the call target made
// once per flavour from the module's label of the routine, no inline data, and a value
// effect that describes the routine's registers (DoApply) and ignores its data. Private to
// the expansions.
#pragma once

#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaLibfunBase.h"

#include <string>
#include <vector>

class OgAsmLabelConcrete;

namespace ta_libfun {

class Impl : public TaLibfun::Base {
public:
  uint32_t InlineDataBits() const override { return 0; }
  // Asks the output generator for the label on the first request of each flavour.
  TaOp Target(bool far) const override;
  // The contract table's depth of the routine, else the depth the runtime's source gives the
  // few routines the table has no row for.
  uint32_t StackDepth(bool far) const final;
  bool Apply(EctInputContext& input, EctOutputContext& output, const TaOp& data) const override;
  // The register part of the value effect: false when the routine is not modelled.
  virtual bool DoApply(EctInputContext&, EctOutputContext&) const { return false; }

private:
  mutable OgAsmLabelConcrete* label_[2] = {nullptr, nullptr};
  mutable TaOp target_[2];
};

// The shared instance of the routine of that name whose row the contract table holds, made
// on the first request; a name without a row stops.
const TaLibfun::Base& ContractRoutine(const std::string& name);

// The value model of an integer routine of the contract table by its name, given the
// constant after the call (empty without one); null when the routine has none.
using ArithModel = void (*)(EctInputContext&, EctOutputContext&, const TaOp& data);
ArithModel ArithModelOf(const std::string& name);

// The value of `bits` shifted as the shift routines do: a count at or beyond the width gives 0,
// or the sign fill for the arithmetic right shift.
EctValueNumberRef Shifted(TaLibfun::ShiftKind kind, const EctValueNumberRef& value, const EctValueNumberRef& count,
                          uint32_t bits);

// CC.C, CC.Z, CC.N and CC.V, which nearly every routine changes.
void InsertFlagClobber(SmallBitSet& defined);
// The flags of the clobber set hold nothing known after the call.
void ClobberFlags(EctOutputContext& output);
// A 16-bit value (a pointer or SP) as a 24-bit address of the tracker's memory.
EctValueNumberRef Address24(const EctValueNumberRef& value);
// The value of a register zero-extended to a 24-bit address.
EctValueNumberRef Address24(EctInputContext& input, uint32_t reg);

// What a routine with a fixed register convention answers: its registers (the flag clobber
// set always among the defined ones), its stack delta and its use of memory.
struct Convention {
  std::vector<uint32_t> used;
  std::vector<uint32_t> defined;
  int32_t stackDelta = 0;
  bool reads = false;
  bool writes = false;
  bool sideEffect = false;
};

class ImplFixed : public Impl {
public:
  ImplFixed(std::string name, Convention convention) : name_(std::move(name)), convention_(std::move(convention)) {}

  std::string RoutineName() const override { return name_; }
  int32_t StackDelta() const override { return convention_.stackDelta; }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool HasSideEffect() const override { return convention_.sideEffect; }
  bool ReadsMemory() const override { return convention_.reads; }
  bool WritesMemory() const override { return convention_.writes; }

private:
  std::string name_;
  Convention convention_;
};

}  // namespace ta_libfun
