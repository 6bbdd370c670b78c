// The functions and calls a segment part records for the module's call graph and stack-usage
// analysis: each function with its frame sizes, each call with the caller's frames at the
// call, the possible callees and the frames it passes. Frame sizes are kept by frame kind
// number; a kind without a size holds kNoSize (a position beyond the end means the same).
#pragma once

#include <cstdint>
#include <vector>

class DiCall;
class OgAsmLabelConcrete;

using OgFrameSizes = std::vector<uint32_t>;

// Element-wise maximum: where both have a size the larger stays, where only `source` has one
// `destination` takes it; `destination` grows to the length of `source`.
void OgMergeFrameSizes(OgFrameSizes& destination, const OgFrameSizes& source);
// The size of the frame kind `number`; 0 when the kind has none.
uint32_t OgFrameSize(const OgFrameSizes& sizes, uint32_t number);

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
  // A call to one label, or through a pointer when `callee` is null.
  static OgCallRecord ToLabel(OgAsmLabelConcrete* caller, const OgFrameSizes& locals, OgAsmLabelConcrete* callee,
                              const OgFrameSizes& arguments);

  OgAsmLabelConcrete* caller = nullptr;
  OgFrameSizes localFrames;
  // The possible callees, first to last; never empty. The records live as long as the
  // compilation.
  const DiCall* callees = nullptr;
  OgFrameSizes argumentFrames;
};
