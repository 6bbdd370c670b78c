// The process-wide record of how each segment name was first used (for a function, for a kind of
// variable, by a segment pragma), which notices a later use of another kind or memory. Ordered by
// name; the records of data segments live as long as the registry.
#pragma once

#include "compiler_core/codegen/base/BeSegmentPragma.h"
#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class BeSegmentRegistry {
 public:
  // Use kinds.
  enum Use : int32_t {
    kFunction = 0,
    kInitializedVariable = 1,
    kNoInitVariable = 2,
    kZeroInitializedVariable = 3,
    kPersistentVariables = 4,
    kConstant = 5,
    kWritableVariables = 6,
    kConstants = 7,
  };
  static constexpr uint16_t kNoMemory = 255;

  static BeSegmentRegistry& Instance();
  // A new name is recorded (with a segment record for every use but a function's); a use of an
  // existing name with another kind or memory is the warning Be006 at `range`. Answers the
  // name's record (null for a function segment).
  const SegmentRecord* Register(const std::string& name, int32_t use, uint16_t attribute, const DiSourceRange& range);
  // Forgets every name (a test's fresh start).
  void Clear() { uses_.clear(); }

  // "used for ..." with the memory's name when the target names its memories.
  static std::string UseText(int32_t use, uint16_t attribute);

 private:
  struct Entry {
    int32_t use;
    uint16_t attribute;
    DiSourceRange range;
    std::unique_ptr<SegmentRecord> record;
  };

  std::map<std::string, Entry> uses_;
};
