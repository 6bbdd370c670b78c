// The loop counter: its types, its limits and the step its definitions agree on.
#include "compiler_core/optimizer/loops/GoLoopCounter.h"

#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoLinearForm.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

PaType* CounterVariableType(const GoRootCvm* reference) {
  return static_cast<const GoPhiCvm*>(reference)->Variable()->Type()->Unqualified();
}

const SsAbstractType& ValueTypeOf(const GoRootCvm* reference) {
  PaType* type = CounterVariableType(reference);
  PaType* index = type->AsPointer() ? type->PointerIndexType() : nullptr;
  return *(index ? index->Unqualified() : type)->SsType();
}

}  // namespace

GoLoopCounter::GoLoopCounter(GoRootCvm* reference, GoRootCvm* definition)
    : reference_(reference),
      definition_(definition),
      step_(SsValue::Zero(ValueTypeOf(reference))),
      serial_(++serials_),
      maximum_(step_),
      minimum_(step_) {
  maximum_ = Limit(true);
  minimum_ = Limit(false);
}

GoVar* GoLoopCounter::Variable() const { return static_cast<const GoPhiCvm*>(reference_)->Variable(); }

PaType* GoLoopCounter::Type() const { return CounterVariableType(reference_); }

PaType* GoLoopCounter::IndexType() const {
  PaType* type = Type();
  PaType* index = type->AsPointer() ? type->PointerIndexType() : nullptr;
  return index ? index->Unqualified() : type;
}

const SsAbstractType* GoLoopCounter::ValueType() const { return &ValueTypeOf(reference_); }

SsValue GoLoopCounter::Limit(bool maximum) const {
  GoVar* variable = Variable();
  PaType* type = variable->Type();
  PaType* source = variable->AsReal() && type->AsInteger() ? variable->DeclaredType() : type;
  PaType* index = source->AsPointer() ? source->PointerIndexType() : nullptr;
  SsValue limit = SsValue::Zero(*(index ? index : source)->SsType());
  maximum ? limit.SetMax() : limit.SetMin();
  return SsValue::Convert(limit, *ValueType());
}

SsValue GoLoopCounter::TypeMax() const { return Limit(true); }
SsValue GoLoopCounter::TypeMin() const { return Limit(false); }

void GoLoopCounter::NoteDefinition(GoRootCvm* definition) {
  if (definition != definition_) definition_ = nullptr;
}

void GoLoopCounter::NoteMultiple(uint32_t n) {
  if (n < 2) return;
  if (multiple_ == 0 || n < multiple_) multiple_ = n;
}

void GoLoopCounter::UpdateFrom(const GoLinearForm& form) {
  if (!IsValid()) return;
  const SsValue* offset = form.NonZeroOffset();
  if (form.Counter() == this && !form.HasFactor() && offset) {
    if (!HasStep()) {
      PaType* declared = Variable()->DeclaredType();
      if (declared->AsInteger()) declared = declared->SignedType();
      PaType* index = declared->AsPointer() ? declared->PointerIndexType() : nullptr;
      const SsValue inDeclared = SsValue::Convert(*offset, *(index ? index : declared)->SsType());
      step_ = SsValue::Convert(inDeclared, *ValueType());
      flags_ |= kStepKnown;
      return;
    }
    if (SsValue::Convert(*offset, *ValueType()) == step_) return;
  }
  flags_ = static_cast<uint8_t>((flags_ & ~kUsable) | kStepKnown);
}
