// What the tests of the stack, memory and start-up routines share: one bench per library, the
// three flavours, a random background of registers, flags and RAM, and the contract of a
// routine as the compiler's expansion of it states (its registers reduced to leaves).
#pragma once

#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "tools/stm8/rtprobe/RtBench.h"

#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

inline RtBench& FrameBench(RtBench::Library library) {
  static std::unique_ptr<RtBench> benches[RtBench::kLibraries];
  std::unique_ptr<RtBench>& bench = benches[int(library)];
  if (!bench) bench = std::make_unique<RtBench>(library);
  return *bench;
}

struct RtFlavour {
  const char* name;
  RtBench::Library library;
  bool far;
  int32_t returnBytes() const { return far ? 3 : 2; }
};

inline const RtFlavour kRtFlavours[] = {
    {"small near", RtBench::Library::kSmall, false},
    {"small far", RtBench::Library::kSmall, true},
    {"large", RtBench::Library::kLarge, true},
};

inline RtRegisters Leaves(const SmallBitSet& set) {
  SmallBitSet leaves(set);
  TaReg::ReduceToLeaves(leaves);
  RtRegisters bits = 0;
  for (uint32_t reg = 0; reg < TaReg::kCount; ++reg)
    if (leaves.Contains(reg)) bits |= RtRegisters(1) << reg;
  return bits;
}

// The depth allowed below the caller's SP is the return address and `nearDepth` - 2 more bytes
// in the near flavour, one more (the longer return address) plus `farExtra` in the far one.
inline RtContract FromExpansion(const TaLibfun::Base& routine, int32_t nearDepth, int32_t farExtra = 0) {
  SmallBitSet used(TaReg::kCount), defined(TaReg::kCount);
  routine.UseDef(used, defined);
  RtContract contract;
  contract.name = routine.RoutineName();
  contract.used = Leaves(used);
  contract.defined = Leaves(defined);
  contract.stackDelta = routine.StackDelta();
  contract.dataBits = routine.InlineDataBits();
  contract.readsMemory = routine.ReadsMemory();
  contract.writesMemory = routine.WritesMemory();
  contract.depth[0] = nearDepth;
  contract.depth[1] = nearDepth + 1 + farExtra;
  return contract;
}

inline RtState RandomState(std::mt19937_64& random) {
  RtState state;
  const uint64_t bits = random(), more = random(), again = random();
  state.a = uint8_t(bits);
  state.x = uint16_t(bits >> 8);
  state.y = uint16_t(bits >> 24);
  state.cc = uint8_t(bits >> 40) & 0xBF;
  for (size_t i = 0; i < 8; ++i) state.vregs[i] = uint8_t(more >> (8 * i));
  for (size_t i = 0; i < 8; ++i) state.vregs[8 + i] = uint8_t(again >> (8 * i));
  return state;
}

inline std::vector<uint8_t> RandomBytes(std::mt19937_64& random, size_t n) {
  std::vector<uint8_t> bytes(n);
  for (uint8_t& byte : bytes) byte = uint8_t(random());
  return bytes;
}

// The bytes of a virtual register as memory holds them, most significant first.
inline std::vector<uint8_t> RegisterBytes(const RtState& state, uint32_t reg) {
  std::vector<uint8_t> bytes;
  SmallBitSet leaves(TaReg::kCount);
  leaves.Insert(reg);
  TaReg::ReduceToLeaves(leaves);
  for (uint32_t b = TaReg::kB0; b <= TaReg::kB15; ++b)
    if (leaves.Contains(b)) bytes.push_back(state.vregs[b - TaReg::kB0]);
  return bytes;
}

inline std::string Faults(const RtRun& run) {
  std::string all;
  for (const std::string& fault : run.faults) all += "\n  " + fault;
  return all;
}
