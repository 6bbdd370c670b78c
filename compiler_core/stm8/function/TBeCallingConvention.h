// The STM8 calling convention: which argument travels in which register (by its width, from a
// fixed order of preference), which register brings a result of 1 to 4 bytes back, and which
// registers a function may change without saving them, by whether it is an ordinary, an
// interrupt or a task function. One object serves every function type of the run.
#pragma once

#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/util/SmallBitSet.h"

#include <vector>

class TBeCallingConvention : public BeCallingConvention {
public:
  // The one object, made on first use.
  static TBeCallingConvention& For(PaType* functionType);
  // The registers a function of that kind may change, reduced to leaves.
  static SmallBitSet ScratchSet(bool interrupt, bool task);
  // The registers an argument of 8, 16, 24 or 32 bits may take, in order of preference.
  static const std::vector<TaReg>& AllocOrder(uint32_t bits);

  // A, X, ?e0 or ?l0 by the result's size; none for other results.
  virtual TaReg ResultRegister(PaType* functionType) const = 0;
  // The registers a call of a function of the type destroys, reduced to leaves.
  virtual SmallBitSet ScratchRegisters(PaType* functionType) const = 0;

protected:
  TBeCallingConvention() : BeCallingConvention(1, 0, 4) {}
};
