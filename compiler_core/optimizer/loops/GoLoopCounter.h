// A basic induction variable of a loop: a variable that every iteration changes by the same
// constant step, found at the phi of its loop's header. It carries the step once known, the
// range of values it takes (the whole type until the loop information narrows it) and the
// smallest element count of an array it indexes.
#pragma once

#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>

class GoCvm;
class GoLinearForm;
class GoRootCvm;
class GoVar;
class PaType;

class GoLoopCounter {
public:
  // The reference is the phi of the counter's variable; the definition the one that reaches
  // the loop from outside (null when there is none).
  GoLoopCounter(GoRootCvm* reference, GoRootCvm* definition);

  // The serials restart for every run of the loop optimizer.
  static void ResetSerials() { serials_ = 0; }

  GoRootCvm* Reference() const { return reference_; }
  GoVar* Variable() const;
  GoRootCvm* Definition() const { return definition_; }
  const SsValue& Step() const { return step_; }
  bool HasStep() const { return (flags_ & kStepKnown) != 0; }
  const SsValue& MinValue() const { return minimum_; }
  const SsValue& MaxValue() const { return maximum_; }
  void SetMinValue(const SsValue& value) { minimum_ = SsValue::Convert(value, *ValueType()); }
  void SetMaxValue(const SsValue& value) { maximum_ = SsValue::Convert(value, *ValueType()); }
  uint32_t Serial() const { return serial_; }
  uint32_t Multiple() const { return multiple_; }
  bool IsValid() const { return (flags_ & kUsable) != 0; }

  // The unqualified type of the variable; the arithmetic type (a pointer's index type);
  // the value type of that.
  PaType* Type() const;
  PaType* IndexType() const;
  const SsAbstractType* ValueType() const;
  // The limits of the variable's type (of its declared type when it is an integer).
  SsValue TypeMax() const;
  SsValue TypeMin() const;

  // A different definition leaves the counter without a single one.
  void NoteDefinition(GoRootCvm* definition);
  void Invalidate() { flags_ &= static_cast<uint8_t>(~kUsable); }
  // Keeps the smallest count of 2 or more.
  void NoteMultiple(uint32_t n);
  void SetMark() { mark_ = 1; }
  uint8_t Mark() const { return mark_; }
  // One definition of the counter inside its loop, as a form over some counter: it must add
  // the same constant as every earlier one, else the counter becomes unusable.
  void UpdateFrom(const GoLinearForm& form);

private:
  static constexpr uint8_t kUsable = 0x01;
  static constexpr uint8_t kStepKnown = 0x02;
  static inline uint32_t serials_ = 0;
  // The range of the variable's own type, in the value type.
  SsValue Limit(bool maximum) const;

  GoRootCvm* reference_;
  GoRootCvm* definition_;
  SsValue step_;
  uint8_t flags_ = kUsable;
  uint8_t mark_ = 0;
  uint32_t serial_;
  SsValue maximum_;
  SsValue minimum_;
  uint32_t multiple_ = 0;
};
