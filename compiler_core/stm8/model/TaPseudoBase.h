// What a pseudo instruction asks of the object that expands it into a short sequence of
// real instructions: one object per variant, shared by every instruction of that variant.
// The object's kind bit lets a pass expand one kind at a time; an expansion goes into the
// sink it is given, through the instruction factory.
#pragma once

#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaValueNumbers.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <string>

class EbkTransceiver;
class TaInstr;

namespace TaPseudo {

class Base {
public:
  virtual ~Base() = default;
  virtual std::string Name() const = 0;
  virtual void Expand(const TaInstr& instruction, EbkTransceiver& sink) const = 0;
  virtual bool IsKind(uint32_t mask) const = 0;
  // Without a description of its own a pseudo instruction reads and changes every elementary
  // register.
  virtual bool UseDef(const TaInstr&, SmallBitSet& used, SmallBitSet& defined) const {
    TaReg::InsertElementary(used);
    TaReg::InsertElementary(defined);
    return true;
  }
  virtual bool Apply(const TaInstr&, EctInputContext&, EctOutputContext&) const { return false; }
  virtual bool HasSideEffect(const TaInstr&) const { return false; }
  virtual bool ReadsMemory(const TaInstr&) const { return false; }
  virtual bool WritesMemory(const TaInstr&) const { return false; }
};

}  // namespace TaPseudo
