// The functions and calls a segment part records for the module's call graph and stack-usage
// analysis: each function with its frame sizes, each call with the caller's frames at the
// call and the frames it passes. Frame sizes are kept by frame kind number; a kind without a
// size holds kNoSize (a position beyond the end means the same).
#pragma once

#include <cstdint>
#include <vector>

class OgAsmLabelConcrete;

using OgFrameSizes = std::vector<uint32_t>;

struct OgFunctionRecord {
  static constexpr uint32_t kNoSize = 0xFFFFFFFF;

  OgAsmLabelConcrete* label = nullptr;
  uint32_t word = 0;
  OgFrameSizes args;
  OgFrameSizes enter;
  OgFrameSizes locMax;
  // Bits 0, 1 and 2: the flags A, B and C.
  uint8_t flags = 0;
};

struct OgCallRecord {
  OgAsmLabelConcrete* caller = nullptr;
  OgFrameSizes localFrames;
  // Null for a call through a pointer.
  OgAsmLabelConcrete* callee = nullptr;
  OgFrameSizes argumentFrames;
};
