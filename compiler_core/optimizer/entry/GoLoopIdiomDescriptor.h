// What a target registers for a loop idiom it can replace by a library routine or an
// instruction: the idiom kind, the routine, the type codes and memory attributes it accepts.
// The matching against a recognised loop belongs to the loop optimizer.
#pragma once

#include <cstdint>

class GoLoopIdiomCandidate;
class GoLoopIdiomMatch;
class PaSymbol;

class GoLoopIdiomDescriptor {
public:
  // One value type (used for both values), a count type and a count multiplier.
  GoLoopIdiomDescriptor(int32_t kind, PaSymbol* routine, uint16_t typeCode, uint16_t countTypeCode,
                        int32_t countMultiplier);
  // Three type codes and the memory attributes of up to three pointer operands.
  GoLoopIdiomDescriptor(int32_t kind, PaSymbol* routine, uint16_t typeCode1, uint16_t typeCode2,
                        uint16_t typeCode3, uint16_t memory1, uint16_t memory2 = 0, uint16_t memory3 = 0);

  int32_t Kind() const { return kind_; }
  PaSymbol* Routine() const { return routine_; }
  uint16_t TypeCode(int n) const { return typeCodes_[n - 1]; }
  uint16_t MemoryAttribute(int n) const { return memory_[n - 1]; }
  int32_t CountMultiplier() const { return countMultiplier_; }
  int64_t MaxValue() const { return maxValue_; }
  bool HasExtra() const { return hasExtra_; }
  int32_t ExtraValue() const { return extraValue_; }

  void SetMaxValue(int64_t value) { maxValue_ = value; }
  void SetExtra(int32_t value) {
    extraValue_ = value;
    hasExtra_ = true;
  }
  // Fills `match` and answers true when the candidate fits.
  bool Match(const GoLoopIdiomCandidate& candidate, GoLoopIdiomMatch& match) const;

private:
  int32_t kind_;
  PaSymbol* routine_;
  uint16_t typeCodes_[3] = {};
  uint16_t memory_[3] = {};
  int32_t countMultiplier_ = 0;
  int64_t maxValue_ = 0;
  int32_t extraValue_ = 0;
  bool hasExtra_ = false;
};

// The kind of the idiom a candidate describes, 0-15.
int32_t GoLoopIdiomCandidateKind(const GoLoopIdiomCandidate& candidate);
