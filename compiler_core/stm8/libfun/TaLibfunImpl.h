// The common implementation of the runtime-library routine expansions: the call target made
// once per flavour from the module's label of the routine, no inline data, and a value
// effect that describes the routine's registers (DoApply) and ignores its data. Private to
// the expansions.
#pragma once

#include "compiler_core/stm8/model/TaLibfunBase.h"

class OgAsmLabelConcrete;

namespace ta_libfun {

class Impl : public TaLibfun::Base {
public:
  uint32_t InlineDataBits() const override { return 0; }
  // Asks the output generator for the label on the first request of each flavour.
  TaOp Target(bool far) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output, const TaOp& data) const override;
  // The register part of the value effect: false when the routine is not modelled.
  virtual bool DoApply(EctInputContext&, EctOutputContext&) const { return false; }

private:
  mutable OgAsmLabelConcrete* label_[2] = {nullptr, nullptr};
  mutable TaOp target_[2];
};

}  // namespace ta_libfun
