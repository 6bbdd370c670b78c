// A value that moves in step with a loop counter: factor x counter + offset, computed in a
// type, with the range its operand may take so that the conversions above it stay exact.
// The counter table builds forms node by node through the algebra below; every number is a
// target value, so the arithmetic wraps as the target's does. A symbolic form keeps its
// factor as an expression (a loop-invariant multiplier).
#pragma once

#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>
#include <optional>

class GoExprCvm;
class GoLoop;
class GoLoopCounter;
class GoMakerBase;
class PaType;

class GoLinearForm {
public:
  // Flag bits.
  static constexpr uint8_t kNotLinear = 0x01;
  static constexpr uint8_t kConverted = 0x02;
  static constexpr uint8_t kPlain = 0x04;
  static constexpr uint8_t kNarrowed = 0x08;
  static constexpr uint8_t kRespectBase = 0x10;
  static constexpr uint8_t kSymbolic = 0x20;

  GoLinearForm() { Reset(); }
  GoLinearForm(const GoLinearForm& other);
  GoLinearForm& operator=(const GoLinearForm& other) = delete;
  // The factor expression goes to the deferred deletion: other IR may still point into it.
  ~GoLinearForm();

  void Reset();
  void InitFromCounter(GoLoopCounter* counter);
  void InitWithBase(PaType* baseType);
  // Takes other's counter, values, expression (cloned), range, flags, type and width; the
  // base type stays.
  const GoLinearForm& Assign(const GoLinearForm& other);

  GoLoopCounter* Counter() const { return counter_; }
  const SsValue* Factor() const { return factor_ ? &*factor_ : nullptr; }
  const SsValue* Offset() const { return offset_ ? &*offset_ : nullptr; }
  GoExprCvm* Expression() const { return expression_; }
  const SsValue* MaxValue() const { return maximum_ ? &*maximum_ : nullptr; }
  const SsValue* MinValue() const { return minimum_ ? &*minimum_ : nullptr; }
  PaType* Type() const { return type_; }
  uint32_t Width() const { return width_; }
  void SetWidth(uint32_t width) { width_ = width; }
  PaType* BaseType() const { return baseType_; }
  void SetBaseType(PaType* type) { baseType_ = type; }
  uint8_t Flags() const { return flags_; }
  void SetFlags(uint8_t bits) { flags_ |= bits; }
  bool IsSymbolic() const { return (flags_ & kSymbolic) != 0; }
  bool IsConverted() const { return (flags_ & kConverted) != 0; }
  bool IsNarrowed() const { return (flags_ & kNarrowed) != 0; }
  bool IsLinear() const { return (flags_ & (kNotLinear | kSymbolic)) == 0; }
  // A factor other than 1 (never for a symbolic form).
  bool HasFactor() const;
  // The offset when the form is linear and it is not 0.
  const SsValue* NonZeroOffset() const;

  // The loop whose header holds the counter's phi.
  GoLoop* Loop() const;
  // The value type of the form's type (a pointer's index type).
  const SsAbstractType* ValueType() const;
  // The factor / offset, made 1 / 0 of the value type first when absent.
  SsValue& FactorValue();
  SsValue& OffsetValue();
  // How much the form's value advances per iteration.
  SsValue StepValue() const;
  // factor x value + offset.
  SsValue Apply(const SsValue& value) const;
  // The IR of factor x expression + offset (the expression is used, not cloned).
  GoExprCvm* Materialize(GoExprCvm* expression, GoMakerBase& maker) const;

  // The range of the operand: both ends or none.
  bool HasBounds() const { return maximum_.has_value(); }
  void SetBounds(const SsValue& minimum, const SsValue& maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
  }
  void DropBounds() {
    minimum_.reset();
    maximum_.reset();
  }

  // The algebra the counter table drives.
  void AddOffset(const GoExprCvm* expression) { ChangeOffset(expression, false); }
  void SubOffset(const GoExprCvm* expression) { ChangeOffset(expression, true); }
  void Negate();
  void Multiply(const SsValue& value);
  void ShiftLeft(const SsValue& value);
  void MultiplyBy(const GoExprCvm* expression);
  // this - other (operator 17) or this + other over two counters that advance in step.
  bool Merge(int32_t op, GoLinearForm& other);
  bool KeepsLinearUnder(const GoExprCvm* conversion) const;
  bool ApplyConversion(const GoExprCvm* conversion);
  // The range becomes its intersection with the to type's.
  void ClampRange(PaType* toType, PaType* fromType);

private:
  void ChangeOffset(const GoExprCvm* expression, bool subtract);
  void ReleaseExpression();
  GoMakerBase& Maker() const;

  GoLoopCounter* counter_ = nullptr;
  std::optional<SsValue> factor_;
  std::optional<SsValue> offset_;
  GoExprCvm* expression_ = nullptr;
  std::optional<SsValue> maximum_;
  std::optional<SsValue> minimum_;
  uint8_t flags_ = 0;
  PaType* type_ = nullptr;
  uint32_t width_ = 0;
  PaType* baseType_ = nullptr;
};
