// What a library-call instruction asks of the runtime-library routine it calls: one shared
// object per routine and parameter value, which the routine expansions derive from.
#pragma once

#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/stm8/model/TaValueNumbers.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>

namespace TaLibfun {

class Base {
public:
  virtual ~Base() = default;
  // The routine's label as a call target.
  virtual TaOp Target() const = 0;
  // The width of the data placed after the call; 0 for none.
  virtual uint32_t InlineDataBits() const = 0;
  virtual bool NeedsDivWorkaround() const = 0;
  virtual bool UseDef(SmallBitSet& used, SmallBitSet& defined) const = 0;
  virtual bool Apply(EctInputContext& input, EctOutputContext& output, const TaOp& data) const = 0;
  virtual bool ReadsMemory() const = 0;
  virtual bool WritesMemory() const = 0;
  virtual bool HasSideEffect() const = 0;
};

}  // namespace TaLibfun
