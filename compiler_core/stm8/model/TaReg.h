// The STM8 registers by number: the CPU registers, the stack pointer, the condition codes and
// their flags, and the sixteen memory-resident virtual bytes with their 16-, 24- and 32-bit
// overlays. TaReg is one number (48 means no register) and answers every question about its
// register from one table built on first use: names, widths, parts, the code generator's two
// numberings, and the costs of saving and moving it.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <string>

class TaReg {
public:
  enum : uint32_t {
    kA = 0, kXL = 1, kXH = 2, kYL = 3, kYH = 4, kSP = 5,
    kFlagC = 6, kFlagZ = 7, kFlagN = 8, kFlagI0 = 9, kFlagH = 10, kFlagI1 = 11, kFlagV = 12,
    kB0 = 13, kB15 = 28, kX = 29, kY = 30, kCC = 31, kW0 = 32, kE0 = 40, kL0 = 44, kL3 = 47,
    kCount = 48, kNone = 48,
  };

  constexpr TaReg(uint32_t number = kNone) : number_(number) {}
  constexpr uint32_t Number() const { return number_; }
  constexpr bool IsNone() const { return number_ >= kCount; }
  friend constexpr bool operator==(TaReg a, TaReg b) { return a.number_ == b.number_; }

  std::string Name() const;
  const std::string& LibfunName() const;
  uint32_t SizeInBits() const;
  uint32_t SizeInBytes() const { return SizeInBits() / 8; }
  bool IsVirtual() const;
  bool IsVirtual8() const { return IsVirtual() && SizeInBits() == 8; }
  bool IsVirtual16() const { return IsVirtual() && SizeInBits() == 16; }
  bool IsVirtual24() const { return IsVirtual() && SizeInBits() == 24; }
  bool IsVirtual32() const { return IsVirtual() && SizeInBits() == 32; }
  bool HasParts() const;
  TaReg High() const;
  TaReg Low() const;
  // The first register in number order of which this one is the high or the low part.
  TaReg Parent() const;
  int32_t RegalNumber() const;
  int32_t CgNumber() const;

  static TaReg FromRegalNumber(int32_t number);
  static TaReg FromCgNumber(int32_t number);
  // Inserts the parts of the register, and their parts; CC gives its seven flags.
  static void AddParts(SmallBitSet& set, TaReg reg, bool removeSelf);
  // Every composite register of the set becomes its leaves.
  static void ReduceToLeaves(SmallBitSet& set);
  // The register itself when it has no parts, else its leaves.
  static SmallBitSet Leaves(TaReg reg);
  // Inserts the 29 registers without parts: A to YH, SP, the seven flags, ?b0 to ?b15.
  static void InsertElementary(SmallBitSet& set);

  // Costs are cycles with `speed`, else code bytes; some depend on the code model.
  static int32_t PushCost(TaReg reg, bool speed);
  static int32_t PopCost(TaReg reg, bool speed);
  // One move from src to dst, or -1 when no single instruction does it.
  static int32_t DirectTransferCost(TaReg dst, TaReg src, bool speed);
  // One exchange that brings a byte of X or Y into A, or -1.
  static int32_t TwistCost(TaReg reg, bool speed);
  // 0 none, 1 direct, 2 virtual to virtual inline, 3 src through A, 4 dst through A,
  // 5 virtual to virtual by a library routine.
  static int32_t TransferKind(TaReg dst, TaReg src, bool speed);
  static int32_t TransferCost(TaReg dst, TaReg src, bool speed);

private:
  uint32_t number_;
};
