// What a library-call instruction asks of the runtime-library routine it calls: one shared
// object per routine and parameter value, which the routine expansions derive from. The
// routine's name, the data that follows the call, how it moves the stack pointer, the
// registers it reads and writes and what the tracker may know of its results.
#pragma once

#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaValueNumbers.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <string>

namespace TaLibfun {

class Base {
public:
  virtual ~Base() = default;
  virtual std::string RoutineName() const = 0;
  // The width of the data placed after the call; 0 for none.
  virtual uint32_t InlineDataBits() const = 0;
  // The routine's label as the target of a near or a far call: a far call in the small code
  // model reaches the far flavour of the routine, which ends in RETF.
  virtual TaOp Target(bool far) const = 0;
  // Bytes by which the routine moves the caller's stack pointer: negative when it leaves
  // bytes pushed, positive when it removes bytes the caller pushed.
  virtual int32_t StackDelta() const = 0;
  // How deep a call of the routine uses the stack below the caller's SP, its return address
  // included, in its near or its far flavour; kUnknownDepth when nothing says.
  static constexpr uint32_t kUnknownDepth = ~0u;
  virtual uint32_t StackDepth(bool) const { return kUnknownDepth; }
  // Whether it executes a hardware division.
  virtual bool NeedsDivWorkaround() const { return false; }
  // Without a convention of its own a routine reads and changes every elementary register.
  virtual bool UseDef(SmallBitSet& used, SmallBitSet& defined) const {
    TaReg::InsertElementary(used);
    TaReg::InsertElementary(defined);
    return true;
  }
  // True when the values the routine leaves are fully described.
  virtual bool Apply(EctInputContext& input, EctOutputContext& output, const TaOp& data) const = 0;
  virtual bool HasSideEffect() const { return false; }
  virtual bool ReadsMemory() const { return false; }
  virtual bool WritesMemory() const { return false; }
};

}  // namespace TaLibfun
