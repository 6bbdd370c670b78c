// The counter table and the node-by-node analysis of expressions into linear forms.
#include "compiler_core/optimizer/loops/GoCounterTable.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoLoopExpressionMap.h"
#include "compiler_core/optimizer/loops/GoTargetValues.h"
#include "compiler_core/optimizer/loops/GoTypeCompare.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// Deeper expressions are not described: their forms are not worth the stack.
constexpr int32_t kDepthLimit = 64;

// Narrows the form's bounds to the range of `type`; creates them from `creating` first when
// absent. Both ends end up in `type`'s value type.
void NarrowBounds(GoLinearForm& form, PaType* type, PaType* creating) {
  if (!form.HasBounds()) form.SetBounds(GoTypeLimit(creating, false), GoTypeLimit(creating, true));
  PaType* boundType = creating;
  const SsValue typeMax = GoTypeLimit(type, true);
  const SsValue typeMin = GoTypeLimit(type, false);
  SsValue maximum = typeMax;
  SsValue minimum = typeMin;
  bool tighter = false;
  if (GoLessInCommonType(*form.MaxValue(), typeMax, boundType, type)) {
    maximum = SsValue::Convert(*form.MaxValue(), *typeMax.Type());
    tighter = true;
  }
  if (GoGreaterInCommonType(*form.MinValue(), typeMin, boundType, type)) {
    minimum = SsValue::Convert(*form.MinValue(), *typeMin.Type());
    tighter = true;
  }
  form.SetBounds(minimum, maximum);
  if (tighter) form.SetFlags(GoLinearForm::kNarrowed);
}

bool IsConstant(const GoExprCvm* expression) { return expression && expression->Kind() == go_const; }

// A constant read in the signed type of its own, the way the bounds move by it.
SsValue SignedConstant(const SsValue& value, PaType* type) {
  PaType* signedType = type->AsInteger() ? type->SignedType() : type;
  return SsValue::Convert(value, *signedType->SsType());
}

// The bounds of `operand + c` become the bounds of the operand: the end the constant pushes
// towards the type's edge tightens and the other stays, which is never looser.
void ShiftBounds(GoLinearForm& form, const SsValue& c) {
  SsValue maximum = *form.MaxValue();
  SsValue minimum = *form.MinValue();
  if (c.IsNonNegative()) {
    maximum.SubAssign(SsValue::Convert(c, *maximum.Type()));
  } else {
    minimum.SubAssign(SsValue::Convert(c, *minimum.Type()));
  }
  form.SetBounds(minimum, maximum);
}

}  // namespace

PaType* GoElementIndexedArray(const GoExprCvm& address) {
  const GoExprCvm* base = address.Op1() ? address.Op1()->StripNoOps() : nullptr;
  const GoVarAddrCvm* variable = base ? base->AsVarAddr() : nullptr;
  PaType* pointed = variable && variable->Type()->AsPointer() ? variable->Type()->PointedToType() : nullptr;
  PaType* array = pointed ? pointed->AsArray() : nullptr;
  const GoExprCvm* access = address.Parent() ? address.Parent()->AsExpr(go_any_kind) : nullptr;
  if (!array || !access || (access->Kind() != go_load && access->Kind() != go_store) || access->Op1() != &address)
    return nullptr;
  return access->Type() && access->Type()->Size() == array->ElementType()->Size() ? array : nullptr;
}

GoLoopCounter* GoCounterTable::AddCounter(GoRootCvm* phi, GoRootCvm* definition) {
  auto made = std::make_unique<GoLoopCounter>(phi, definition);
  auto [place, inserted] = counters_.try_emplace(phi->CreationNumber(), nullptr);
  if (inserted) {
    place->second = std::move(made);
  } else {
    place->second->NoteDefinition(definition);
  }
  return place->second.get();
}

GoLoopCounter* GoCounterTable::CounterOf(const GoRootCvm* phi) const {
  auto found = counters_.find(phi->CreationNumber());
  return found == counters_.end() ? nullptr : found->second.get();
}

void GoCounterTable::UpdateCounter(const GoRootCvm* phi, const GoLinearForm& form) {
  if (GoLoopCounter* counter = CounterOf(phi)) counter->UpdateFrom(form);
}

void GoCounterTable::InvalidateCounter(const GoRootCvm* phi) {
  if (GoLoopCounter* counter = CounterOf(phi)) counter->Invalidate();
}

void GoCounterTable::NoteLoadForm(const GoExprCvm* load, const GoLinearForm& form) {
  loadForms_[load->CreationNumber()].Assign(form);
}

void GoCounterTable::NoteFormReach(const GoLoop* formLoop, const GoLoop* at) {
  // A loop already noted has the rest of its chain up to the form's loop noted as well.
  std::unordered_set<const GoLoop*>& reached = reach_[formLoop];
  for (const GoLoop* loop = at; loop && loop != formLoop; loop = loop->Parent())
    if (!reached.insert(loop).second) break;
}

bool GoCounterTable::FormsReach(const GoLoop* formLoop, const GoLoop* inner) const {
  auto found = reach_.find(formLoop);
  return found != reach_.end() && found->second.count(inner) != 0;
}

void GoCounterTable::NoteArrayIndex(const GoExprCvm* address, uint32_t count) {
  arrayIndexes_[address->CreationNumber()] = {address, count};
}

bool GoCounterTable::LinearForm(const GoExprCvm* expression, GoLinearForm& form, bool symbolic) const {
  return Analyse(expression, form, symbolic, 0);
}

bool GoCounterTable::IsInvariantFor(const GoExprCvm* expression, const GoLinearForm& form) const {
  GoLoop* region = expressions_.Lookup(expression);
  GoLoop* loop = form.Loop();
  return region && loop && expressions_.Encloses(region, loop);
}

bool GoCounterTable::Analyse(const GoExprCvm* expression, GoLinearForm& form, bool symbolic, int32_t depth) const {
  if (!expression || depth > kDepthLimit) return false;
  switch (expression->Kind()) {
  case go_negate:
    if (!Analyse(expression->Op1(), form, symbolic, depth + 1) || form.HasBounds()) return false;
    form.Negate();
    return true;
  case go_mul: return Multiplication(expression, form, symbolic, depth);
  case go_shl: return ShiftLeft(expression, form, symbolic, depth);
  case go_convert: return Conversion(expression, form, symbolic, depth);
  case go_load: return Load(expression, form);
  case go_addr_add: {
    PaType* array = GoElementIndexedArray(*expression);
    if (expression->Type()->AsPointer()) form.SetBaseType(expression->Type()->PointerIndexType());
    if (IsConstant(expression->Op2()) && form.HasBounds())
      ShiftBounds(form, SignedConstant(expression->Op2()->AsConst()->ValueStorage(), expression->Op2()->Type()));
    if (!Sum(expression, form, symbolic, depth)) return false;
    // Set behind the operands: a load's recorded form, taken whole, would drop it.
    if (array && array->ElementType()->AsScalar())
      form.SetWidth(static_cast<uint32_t>(array->ElementCount()));
    return true;
  }
  case go_add:
  case go_sub:
    if (form.HasBounds()) {
      // Under a conversion that must stay exact only `counter form ± constant` moves the
      // bounds in a known way; a negated counter or a run-time offset they cannot follow.
      if (!IsConstant(expression->Op2())) return false;
      SsValue c = SignedConstant(expression->Op2()->AsConst()->ValueStorage(), expression->Op2()->Type());
      ShiftBounds(form, expression->Kind() == go_sub ? c.Negate() : c);
    }
    return Sum(expression, form, symbolic, depth);
  default: return false;
  }
}

bool GoCounterTable::Multiplication(const GoExprCvm* expression, GoLinearForm& form, bool symbolic,
                                    int32_t depth) const {
  const GoExprCvm* first = expression->Op1();
  const GoExprCvm* second = expression->Op2();
  if (IsConstant(second)) {
    const SsValue& c = second->AsConst()->ValueStorage();
    if (form.HasBounds()) {
      if (c.IsZero()) return false;
      form.SetBounds(form.MinValue()->Div(SsValue::Convert(c, *form.MinValue()->Type())),
                     form.MaxValue()->Div(SsValue::Convert(c, *form.MaxValue()->Type())));
    }
    if (!Analyse(first, form, symbolic, depth + 1)) return false;
    form.Multiply(c);
    return !(form.Factor() && form.Factor()->IsZero());
  }
  if (!symbolic || form.HasBounds()) return false;
  const GoLinearForm saved(form);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const GoExprCvm* operand = attempt == 0 ? first : second;
    const GoExprCvm* multiplier = attempt == 0 ? second : first;
    if (attempt == 1) {
      form.Assign(saved);
      form.DropBounds();
    }
    GoLoop* region = expressions_.Lookup(multiplier);
    if (!region || !Analyse(operand, form, symbolic, depth + 1)) continue;
    GoLoop* loop = form.Loop();
    if (!loop || !expressions_.Encloses(region, loop) || form.NonZeroOffset()) continue;
    form.MultiplyBy(multiplier);
    return true;
  }
  return false;
}

bool GoCounterTable::ShiftLeft(const GoExprCvm* expression, GoLinearForm& form, bool symbolic, int32_t depth) const {
  const GoExprCvm* count = expression->Op2();
  if (!IsConstant(count)) return false;
  const SsValue& c = count->AsConst()->ValueStorage();
  if (form.HasBounds()) {
    form.SetBounds(form.MinValue()->Shr(SsValue::Convert(c, *form.MinValue()->Type())),
                   form.MaxValue()->Shr(SsValue::Convert(c, *form.MaxValue()->Type())));
  }
  if (!Analyse(expression->Op1(), form, symbolic, depth + 1)) return false;
  form.ShiftLeft(c);
  return !(form.Factor() && form.Factor()->IsZero());
}

bool GoCounterTable::Conversion(const GoExprCvm* expression, GoLinearForm& form, bool symbolic, int32_t depth) const {
  const GoExprCvm* operand = expression->Op1();
  PaType* result = expression->Type();
  PaType* from = operand->Type();
  switch (GoTypesCompatible(from, result)) {
  case 1: {
    PaType* base = form.BaseType();
    const bool sameIndex = base && base->AsInteger() && result->AsInteger() &&
                           base->AsInteger()->BitWidth() == result->AsInteger()->BitWidth();
    if (!(sameIndex && !form.HasBounds())) NarrowBounds(form, from, result);
    break;
  }
  case 2: case 3: case 4:
    NarrowBounds(form, from, result);
    break;
  default:
    return false;
  }
  if (!Analyse(operand, form, symbolic, depth + 1)) return false;
  return form.KeepsLinearUnder(expression) && form.ApplyConversion(expression);
}

bool GoCounterTable::Load(const GoExprCvm* expression, GoLinearForm& form) const {
  auto found = loadForms_.find(expression->CreationNumber());
  if (found == loadForms_.end()) return false;
  const bool hadBounds = form.HasBounds();
  const SsValue* min = form.MinValue();
  const SsValue* max = form.MaxValue();
  const std::optional<SsValue> keptMin = min ? std::optional<SsValue>(*min) : std::nullopt;
  const std::optional<SsValue> keptMax = max ? std::optional<SsValue>(*max) : std::nullopt;
  const GoLinearForm& recorded = found->second;
  // The bounds arrive for the variable's value; they hold for the counter beneath only
  // through a known offset.
  PaType* recordedType = recorded.Type();
  const SsValue* offset = recorded.NonZeroOffset();
  if (hadBounds && (recorded.HasFactor() || !recorded.IsLinear() || (offset && !recordedType))) return false;
  form.Assign(recorded);
  GoLoopCounter* counter = form.Counter();
  if (counter && counter->IsValid()) {
    if (hadBounds) {
      form.SetBounds(*keptMin, *keptMax);
      if (offset) {
        PaType* index = recordedType->AsPointer() ? recordedType->PointerIndexType() : recordedType;
        if (!index || !index->AsInteger()) return false;
        ShiftBounds(form, SignedConstant(*offset, index));
      }
    } else {
      form.DropBounds();
    }
    if (counter->Mark()) form.SetFlags(GoLinearForm::kRespectBase);
  }
  const GoIndExprCvm* load = expression->AsIndExpr(go_load);
  GoVar* variable = load && load->HasVariable() ? load->Variable() : nullptr;
  if (variable && variable->AsReal() && !variable->Type()->IsSame(variable->DeclaredType())) {
    NarrowBounds(form, variable->Type(), expression->Type());
  }
  return counter && counter->IsValid();
}

bool GoCounterTable::Sum(const GoExprCvm* expression, GoLinearForm& form, bool symbolic, int32_t depth) const {
  const bool subtract = expression->Kind() == go_sub;
  const GoExprCvm* first = expression->Op1();
  const GoExprCvm* second = expression->Op2();
  const GoLinearForm saved(form);
  if (Analyse(first, form, symbolic, depth + 1)) {
    GoLinearForm other;
    if (Analyse(second, other, symbolic, depth + 1) && other.Loop() == form.Loop() &&
        form.Merge(subtract ? go_sub : go_add, other))
      return true;
    if (IsConstant(second) || IsInvariantFor(second, form)) {
      subtract ? form.SubOffset(second) : form.AddOffset(second);
      return true;
    }
  }
  form.Assign(saved);
  if (Analyse(second, form, symbolic, depth + 1) && IsInvariantFor(first, form)) {
    if (subtract) form.Negate();
    form.AddOffset(first);
    return true;
  }
  return false;
}
