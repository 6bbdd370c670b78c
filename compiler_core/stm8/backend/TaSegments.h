// The STM8 segment names: a base name from the memory attribute and a suffix from what the
// segment holds, the two special segments (the stack and the table of dynamic initialisers),
// and the registry that makes each (name, flag) segment once for the run.
#pragma once

#include <cstdint>
#include <string>

class BeSegment;

class TaSegments {
 public:
  // What a segment holds; each has its suffix and generic segment kind.
  enum Type : int32_t {
    kZeroInitialized = 0,
    kInitialized = 1,
    kNoInit = 3,
    kConstant = 4,
    kAbsoluteConstant = 5,
    kAbsoluteNoInit = 6,
    kCode = 7,
    kRamCode = 8,
    kSpecial = 9,
  };
  enum Special : int32_t { kStack = 0, kDynamicInitializers = 1 };

  // Another memory attribute, type or identifier is an internal error.
  static std::string GetBaseName(uint16_t memoryAttribute);
  static std::string GetSuffix(int32_t type);
  static const BeSegment& Get(uint16_t memoryAttribute, int32_t type, int32_t flag);
  static const BeSegment& Get(int32_t special, int32_t flag);
  // Code that runs from RAM.
  static bool IsRamCode(const BeSegment& segment);
};
