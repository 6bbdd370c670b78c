// What a target registers for a loop idiom it can replace by one routine of its own (a fill,
// a copy, an element-wise operation, a reduction, a search): the idiom kind, the routine, the
// type codes and memory attributes it accepts. The loop optimizer describes a recognised loop
// as a candidate; the first registered descriptor of its kind that accepts it fills the match.
#pragma once

#include <cstdint>

class PaType;
class SsValue;

// Kinds 2 and 9-12 take two pointer operands, 13-15 three, the others one.
constexpr int32_t kGoLoopIdiomKinds = 16;

struct GoLoopIdiomCandidate {
  int32_t kind = kGoLoopIdiomKinds;
  PaType* firstValueType = nullptr;
  PaType* secondValueType = nullptr;
  PaType* countType = nullptr;
  // Operands 2 and 3 are null when the kind has fewer.
  PaType* pointerTypes[3] = {};
  // Null when the trip count is not constant.
  const SsValue* tripCount = nullptr;
  bool hasExtra = false;
  int32_t extra = 0;
};

struct GoLoopIdiomMatch {
  int32_t routine = 0;
  PaType* secondValueType = nullptr;
  PaType* firstValueType = nullptr;
  PaType* countType = nullptr;
  PaType* pointerTypes[3] = {};
  bool swapped12 = false;
  bool swapped23 = false;
  bool isKind7 = false;
  bool isKind8 = false;
  int32_t countMultiplier = 0;
};

class GoLoopIdiom {
public:
  virtual ~GoLoopIdiom() = default;
  virtual void SetMaxValue(int64_t value) = 0;
  virtual void SetExtra(int32_t value) = 0;
};

class GoLoopIdiomDescriptor : public GoLoopIdiom {
public:
  // One value type (used for both values), a count type and a count multiplier.
  GoLoopIdiomDescriptor(int32_t kind, int32_t routine, uint16_t typeCode, uint16_t countTypeCode,
                        int32_t countMultiplier);
  // Three type codes and the memory attributes of up to three pointer operands.
  GoLoopIdiomDescriptor(int32_t kind, int32_t routine, uint16_t typeCode1, uint16_t typeCode2,
                        uint16_t typeCode3, uint16_t memory1, uint16_t memory2 = 0, uint16_t memory3 = 0);

  int32_t Kind() const { return kind_; }
  int32_t Routine() const { return routine_; }
  uint16_t TypeCode(int n) const { return typeCodes_[n - 1]; }
  uint16_t MemoryAttribute(int n) const { return memory_[n - 1]; }
  int32_t CountMultiplier() const { return countMultiplier_; }
  int64_t MaxValue() const { return maxValue_; }
  bool HasExtra() const { return hasExtra_; }
  int32_t ExtraValue() const { return extraValue_; }

  void SetMaxValue(int64_t value) override { maxValue_ = value; }
  void SetExtra(int32_t value) override {
    extraValue_ = value;
    hasExtra_ = true;
  }
  // Fills `match` and answers true when the candidate fits.
  bool Match(const GoLoopIdiomCandidate& candidate, GoLoopIdiomMatch& match) const;

private:
  PaType* AcceptFirstValue(const GoLoopIdiomCandidate& candidate) const;
  PaType* AcceptSecondValue(const GoLoopIdiomCandidate& candidate) const;
  PaType* AcceptCount(const GoLoopIdiomCandidate& candidate) const;
  // The operands' pointer types under the given attribute order; false when one does not convert.
  bool AcceptPointers(const GoLoopIdiomCandidate& candidate, const int (&operandOf)[3], PaType* (&accepted)[3]) const;

  int32_t kind_;
  int32_t routine_;
  uint16_t typeCodes_[3] = {};
  uint16_t memory_[3] = {};
  int32_t countMultiplier_ = 0;
  int64_t maxValue_ = 0;
  int32_t extraValue_ = 0;
  bool hasExtra_ = false;
};

// The type itself when its code is `code`, else its counterpart of the other signedness when
// that has the code; null otherwise.
PaType* GoLoopIdiomAdaptType(PaType* type, uint16_t code);
// The pointer to the operand's pointed-to type in memory `attribute`, when the operand's type
// converts to it; null otherwise.
PaType* GoLoopIdiomPointerFor(PaType* pointer, uint16_t attribute);
// Kinds 0-4 (reductions and searches) keep the stored variable's value as an argument.
bool GoLoopIdiomKindIsSmall(int32_t kind);
