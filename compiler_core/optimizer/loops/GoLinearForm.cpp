// The linear-form algebra: every operation keeps the form exact in the target's arithmetic
// or marks what it cannot keep (not linear, converted, narrowed).
#include "compiler_core/optimizer/loops/GoLinearForm.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoRootStore.h"
#include "compiler_core/optimizer/loops/GoTargetValues.h"
#include "compiler_core/optimizer/loops/GoTypeCompare.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

GoLinearForm::GoLinearForm(const GoLinearForm& other)
    : counter_(other.counter_),
      factor_(other.factor_),
      offset_(other.offset_),
      expression_(other.expression_ ? other.expression_->Clone(other.Maker()) : nullptr),
      maximum_(other.maximum_),
      minimum_(other.minimum_),
      flags_(other.flags_),
      type_(other.type_),
      width_(other.width_),
      baseType_(other.baseType_) {}

GoLinearForm::~GoLinearForm() { ReleaseExpression(); }

void GoLinearForm::ReleaseExpression() {
  GoDeferDelete(expression_);
  expression_ = nullptr;
}

GoMakerBase& GoLinearForm::Maker() const { return GoFunction::Current()->SimpleMaker(); }

void GoLinearForm::Reset() {
  counter_ = nullptr;
  factor_.reset();
  offset_.reset();
  expression_ = nullptr;
  maximum_.reset();
  minimum_.reset();
  flags_ = static_cast<uint8_t>((flags_ & 0xC4) | kPlain);
  type_ = nullptr;
  width_ = 0;
  baseType_ = nullptr;
}

void GoLinearForm::InitFromCounter(GoLoopCounter* counter) {
  Reset();
  counter_ = counter;
  type_ = counter->Type();
}

void GoLinearForm::InitWithBase(PaType* baseType) {
  Reset();
  baseType_ = baseType;
}

const GoLinearForm& GoLinearForm::Assign(const GoLinearForm& other) {
  if (&other == this) return other;
  ReleaseExpression();
  counter_ = other.counter_;
  factor_ = other.factor_;
  offset_ = other.offset_;
  expression_ = other.expression_ ? other.expression_->Clone(Maker()) : nullptr;
  maximum_ = other.maximum_;
  minimum_ = other.minimum_;
  flags_ = static_cast<uint8_t>((flags_ & 0xC0) | (other.flags_ & 0x3F));
  type_ = other.type_;
  width_ = other.width_;
  return other;
}

bool GoLinearForm::HasFactor() const { return !IsSymbolic() && factor_ && !GoIsValueOne(*factor_); }

const SsValue* GoLinearForm::NonZeroOffset() const {
  if (!IsLinear() || !offset_ || offset_->IsZero()) return nullptr;
  return &*offset_;
}

GoLoop* GoLinearForm::Loop() const {
  if (!counter_) return nullptr;
  GoBasicBlock* block = counter_->Reference()->Block();
  return block ? block->Loop() : nullptr;
}

const SsAbstractType* GoLinearForm::ValueType() const { return &GoValueTypeOf(type_); }

SsValue& GoLinearForm::FactorValue() {
  if (!factor_) factor_ = SsValue::FromInt(*ValueType(), 1);
  return *factor_;
}

SsValue& GoLinearForm::OffsetValue() {
  if (!offset_) offset_ = SsValue::Zero(*ValueType());
  return *offset_;
}

SsValue GoLinearForm::StepValue() const {
  const SsAbstractType& type = *ValueType();
  const SsValue step = SsValue::Convert(counter_->Step(), type);
  return step.Add(step).PointerDifference(step);
}

SsValue GoLinearForm::Apply(const SsValue& value) const {
  const SsAbstractType& type = *ValueType();
  SsValue out = SsValue::Convert(value, type);
  if (factor_) out.MulAssign(SsValue::Convert(*factor_, type));
  if (offset_) out.AddAssign(SsValue::Convert(*offset_, type));
  return out;
}

GoExprCvm* GoLinearForm::Materialize(GoExprCvm* expression, GoMakerBase& maker) const {
  GoExprCvm* value = expression;
  if (counter_ && !counter_->Type()->IsSame(type_)) value = maker.MakeUnary(value, type_, 0);
  if (factor_) value = maker.MakeBinaryTyped(go_mul, type_, maker.CreateConst(*factor_, type_), value);
  if (offset_) value = maker.MakeBinaryTyped(go_add, type_, maker.CreateConst(*offset_, type_), value);
  return value;
}

void GoLinearForm::ChangeOffset(const GoExprCvm* expression, bool subtract) {
  flags_ &= static_cast<uint8_t>(~kPlain);
  if (IsSymbolic()) return;
  const GoConstCvm* constant = expression->AsConst();
  SsValue& offset = OffsetValue();
  if (constant && constant->ValueStorage().Type() == offset.Type()) {
    subtract ? offset.SubAssign(constant->ValueStorage()) : offset.AddAssign(constant->ValueStorage());
    return;
  }
  flags_ |= kNotLinear;
}

void GoLinearForm::Negate() {
  flags_ &= static_cast<uint8_t>(~kPlain);
  if (IsSymbolic()) {
    expression_ = Maker().MakeBinaryTyped(go_negate, expression_->Type(), expression_, nullptr);
    return;
  }
  factor_ = FactorValue().Negate();
  if (offset_) offset_ = offset_->Negate();
}

void GoLinearForm::Multiply(const SsValue& value) {
  flags_ &= static_cast<uint8_t>(~kPlain);
  if (IsSymbolic()) {
    expression_ = Maker().MakeBinaryTyped(go_mul, type_, expression_, Maker().CreateConst(value, type_));
    return;
  }
  SsValue factor = SsValue::Convert(FactorValue(), *value.Type());
  factor.MulAssign(value);
  factor_ = factor;
  if (offset_) {
    SsValue offset = SsValue::Convert(*offset_, *value.Type());
    offset.MulAssign(value);
    offset_ = offset;
  }
}

void GoLinearForm::ShiftLeft(const SsValue& value) {
  flags_ &= static_cast<uint8_t>(~kPlain);
  if (IsSymbolic()) {
    PaType* countType = PaShiftCountType();
    const SsValue count = SsValue::Convert(value, *countType->SsType());
    expression_ = Maker().MakeBinaryTyped(go_shl, expression_->Type(), expression_,
                                          Maker().CreateConst(count, countType));
    return;
  }
  SsValue& factor = FactorValue();
  factor.ShlAssign(SsValue::Convert(value, *factor.Type()));
  if (offset_) offset_->ShlAssign(SsValue::Convert(value, *offset_->Type()));
}

void GoLinearForm::MultiplyBy(const GoExprCvm* expression) {
  flags_ &= static_cast<uint8_t>(~kPlain);
  GoMakerBase& maker = Maker();
  if (!IsSymbolic()) {
    const SsValue factor = SsValue::Convert(FactorValue(), *type_->SsType());
    OffsetValue();
    expression_ = maker.CreateConst(factor, type_);
    factor_.reset();
    flags_ |= kNotLinear | kSymbolic;
  }
  if (!type_->IsSame(expression->Type())) expression_ = maker.MakeUnary(expression_, expression->Type(), 0);
  expression_ = maker.MakeBinaryTyped(go_mul, expression_->Type(), expression_, expression->Clone(maker));
}

bool GoLinearForm::Merge(int32_t op, GoLinearForm& other) {
  if (IsSymbolic() || other.IsSymbolic()) return false;
  if (!IsLinear() && !other.IsLinear()) return false;
  if (!other.IsLinear()) {
    if (!other.Merge(op, *this)) return false;
    Assign(other);
    return true;
  }
  if (!type_ || !type_->AsInteger() || !other.counter_) return false;
  const GoIndExprCvm* store = GoStoreOfRoot(other.counter_->Definition());
  if (!store || !store->Op2() || !store->Op2()->AsConst()) return false;
  const SsAbstractType& type = *ValueType();
  // Other, relative to its counter's start value.
  SsValue start = SsValue::Convert(store->Op2()->AsConst()->ValueStorage(), type);
  start.MulAssign(SsValue::Convert(other.FactorValue(), type));
  SsValue shifted = SsValue::Convert(other.OffsetValue(), type);
  shifted.AddAssign(start);
  other.offset_ = shifted;
  SsValue s1 = StepValue();
  SsValue s2 = other.StepValue();
  if (s1.IsNegative() != s2.IsNegative()) {
    other.Negate();
    s2 = s2.Negate();
  }
  if (SsValue::Convert(s2, *s1.Type()) != s1) return false;
  SsValue factor = FactorValue();
  const SsValue otherFactor = SsValue::Convert(other.FactorValue(), *factor.Type());
  op == go_sub ? factor.SubAssign(otherFactor) : factor.AddAssign(otherFactor);
  factor_ = factor;
  flags_ |= kNotLinear;
  return !factor.IsZero();
}

bool GoLinearForm::KeepsLinearUnder(const GoExprCvm* conversion) const {
  PaType* to = conversion->Type();
  PaType* from = conversion->Op1()->Type();
  if (to->AsPointer() && from->AsPointer()) return GoSameType(to, from);
  PaType* toInteger = to->AsInteger();
  PaType* fromInteger = from->AsInteger();
  if (!toInteger || !fromInteger) return false;
  if (flags_ & kRespectBase) {
    if (!baseType_ || !baseType_->AsInteger()) return false;
    if (toInteger->BitWidth() < baseType_->AsInteger()->BitWidth()) return false;
  }
  return !GoIsBoolType(toInteger) && !GoIsBoolType(fromInteger);
}

bool GoLinearForm::ApplyConversion(const GoExprCvm* conversion) {
  PaType* to = conversion->Type();
  PaType* from = conversion->Op1()->Type();
  if (to->AsPointer() && from->AsPointer() && GoSameType(to, from)) return true;
  PaType* newType = to;
  if (to->AsPointer() && to->PointerIndexType()) newType = to->PointerIndexType();
  type_ = newType;
  if (IsSymbolic()) {
    PaType* a = to->AsInteger();
    PaType* b = expression_->Type()->AsInteger();
    if (!a || !b || a->BitWidth() != b->BitWidth()) return false;
    expression_ = Maker().MakeUnary(expression_, newType, 0);
    return true;
  }
  PaType* toInteger = to->AsInteger();
  PaType* fromInteger = from->AsInteger();
  PaType* baseInteger = baseType_ ? baseType_->AsInteger() : nullptr;
  if (!HasBounds() && toInteger && fromInteger && baseInteger && toInteger->BitWidth() == fromInteger->BitWidth() &&
      toInteger->BitWidth() == baseInteger->BitWidth())
    return true;
  const SsAbstractType& target = GoValueTypeOf(newType);
  if (toInteger && fromInteger && !fromInteger->IsSigned() && toInteger->Size() > fromInteger->Size()) {
    // An unsigned byte's 255 is -1 as much as 255: the bounds read a constant as signed, the
    // widened value as unsigned, so a factor or offset where the two differ has no one value.
    const SsAbstractType& signedFrom = *fromInteger->SignedType()->SsType();
    for (const std::optional<SsValue>* value : {&factor_, &offset_})
      if (*value && SsValue::Convert(**value, target) != SsValue::Convert(SsValue::Convert(**value, signedFrom), target))
        return false;
  }
  flags_ = static_cast<uint8_t>((flags_ | kConverted | kNarrowed) & ~kPlain);
  if (factor_) factor_ = SsValue::Convert(*factor_, target);
  if (offset_) offset_ = SsValue::Convert(*offset_, target);
  if (maximum_) maximum_ = SsValue::Convert(*maximum_, target);
  if (minimum_) minimum_ = SsValue::Convert(*minimum_, target);
  return true;
}

void GoLinearForm::ClampRange(PaType* toType, PaType* fromType) {
  if (!HasBounds()) SetBounds(GoTypeLimit(fromType, false), GoTypeLimit(fromType, true));
  const SsValue toMax = GoTypeLimit(toType, true);
  const SsValue toMin = GoTypeLimit(toType, false);
  const SsValue oldMax = *maximum_;
  const SsValue oldMin = *minimum_;
  maximum_ = toMax;
  minimum_ = toMin;
  if (GoGreaterInCommonType(toMax, oldMax, toType, fromType)) {
    maximum_ = SsValue::Convert(oldMax, *toMax.Type());
    flags_ |= kNarrowed;
  }
  if (GoGreaterInCommonType(oldMin, toMin, fromType, toType)) {
    minimum_ = SsValue::Convert(oldMin, *toMin.Type());
    flags_ |= kNarrowed;
  }
}
