// The register conventions of the integer runtime-library routines as the test bench reads
// them: the rows the routine expansions answer from, families made into one row per routine,
// registers as their leaves (A, XL, XH, YL, YH, the flags, ?b0-?b15).
#pragma once

#include "compiler_core/stm8/model/TaReg.h"

#include <cstdint>
#include <string>
#include <vector>

// Bit n stands for the register of number n (compiler_core/stm8/model/TaReg.h), leaves only.
using RtRegisters = uint64_t;

// The flag clobber set: CC.C, CC.Z, CC.N and CC.V.
constexpr RtRegisters kRtFlags = RtRegisters(1) << TaReg::kFlagC | RtRegisters(1) << TaReg::kFlagZ |
                                 RtRegisters(1) << TaReg::kFlagN | RtRegisters(1) << TaReg::kFlagV;

struct RtContract {
  std::string name;
  RtRegisters used = 0;
  RtRegisters defined = 0;
  int32_t stackDelta = 0;
  uint32_t dataBits = 0;
  bool readsMemory = false;
  bool writesMemory = false;
  bool divides = false;
  int32_t depth[2] = {0, 0};  // near, far
  // Library routines keep CC.H; C functions (memcpy and its kin) need not.
  bool keepsH = true;
};

// Every routine, in the order of the table.
const std::vector<RtContract>& RtContracts();
// Null for a name the table does not hold.
const RtContract* RtFindContract(const std::string& name);
// The leaves of a register given by its library name ("l0", "xl"); 0 for no such name.
RtRegisters RtLeaves(const std::string& libraryName);
