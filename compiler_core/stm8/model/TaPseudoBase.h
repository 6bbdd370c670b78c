// What a pseudo instruction asks of the object that expands it into a short sequence of
// real instructions: one object per variant, shared by every instruction of that variant.
#pragma once

#include "compiler_core/stm8/model/TaValueNumbers.h"
#include "compiler_core/util/SmallBitSet.h"

#include <string>

class TaInstr;

namespace TaPseudo {

// Receives the instructions of an expansion; it owns each instruction it is given.
class Expansion {
public:
  virtual ~Expansion() = default;
  virtual void Emit(TaInstr* instruction) = 0;
};

class Base {
public:
  virtual ~Base() = default;
  virtual std::string Name() const = 0;
  virtual void Expand(const TaInstr& instruction, Expansion& expansion) const = 0;
  virtual bool UseDef(const TaInstr& instruction, SmallBitSet& used, SmallBitSet& defined) const = 0;
  virtual bool Apply(const TaInstr& instruction, EctInputContext& input, EctOutputContext& output) const = 0;
  virtual bool ReadsMemory(const TaInstr& instruction) const = 0;
  virtual bool WritesMemory(const TaInstr& instruction) const = 0;
  virtual bool HasSideEffect(const TaInstr& instruction) const = 0;
};

}  // namespace TaPseudo
