// What the rules of canonicalisation share: temporaries and the statements that fill them,
// loads and stores that the state records, conversions, the steps and plain operators of
// updates, and the type questions of compound assignments.
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

GoCanonicalizeImpl::GoCanonicalizeImpl(GoFunction& function, GoTargetSettingsImpl* settings, bool splitRemainder)
    : function_(function), settings_(settings), maker_(function.SimpleMaker()), target_(*function.TargetControl()),
      splitRemainder_(splitRemainder) {}

GoVarAddrCvm* GoCanonicalizeImpl::NewTemporary(GoExprCvm* value, PaType* type, State& state,
                                                const GoIndExprCvm* reference, uint32_t creation) {
  // A temporary is never volatile: only the access that fills it touches the object.
  PaType* plain = type->Unqualified();
  GoVarAddrCvm* temporary = maker_.MakeTemporaryAddress(plain, 0, creation);
  state.PrecedeCurrent(Store(plain, temporary->Clone(maker_), value, reference, 0, state));
  return temporary;
}

GoExprCvm* GoCanonicalizeImpl::TemporaryLoad(GoExprCvm* value, PaType* type, State& state,
                                              const GoIndExprCvm* reference) {
  GoVarAddrCvm* temporary = NewTemporary(value, type, state, reference, 2);
  return Load(type->Unqualified(), temporary, reference, 0, state);
}

GoVarAddrCvm* GoCanonicalizeImpl::LoadToTemporary(GoExprCvm* address, PaType* type, State& state,
                                                   const GoIndExprCvm* reference, uint16_t width) {
  return NewTemporary(Load(type, address, reference, width, state), type, state, reference);
}

GoExprCvm* GoCanonicalizeImpl::StoreFromTemporary(GoExprCvm* address, GoVarAddrCvm* temporary, PaType* type,
                                                   State& state, const GoIndExprCvm* reference, uint16_t width) {
  GoExprCvm* value = Load(type->Unqualified(), temporary->Clone(maker_), reference, width, state);
  return Store(type, address, value, reference, width, state);
}

GoExprCvm* GoCanonicalizeImpl::Load(PaType* type, GoExprCvm* address, const GoIndExprCvm* reference, uint16_t width,
                                    State& state) {
  GoIndExprConcreteCvm* load = maker_.MakeLoadWidth(type, address, reference, width);
  state.RecordRead(load);
  return load;
}

GoExprCvm* GoCanonicalizeImpl::Store(PaType* type, GoExprCvm* address, GoExprCvm* value,
                                     const GoIndExprCvm* reference, uint16_t width, State& state) {
  GoIndExprConcreteCvm* store = maker_.MakeStoreWidth(type, address, value, reference, width);
  state.RecordWrite(store);
  return store;
}

GoExprCvm* GoCanonicalizeImpl::ConvertTo(GoExprCvm* e, PaType* type, State& state) {
  if (e->Kind() == go_convert) {
    GoExprCvm* operand = e->Op1()->Detach();
    state.Dispose(e);
    e = operand;
  }
  if (e->Type()->Unqualified()->IsSame(type->Unqualified())) return e;
  return Convert(e, type, state);
}

GoExprCvm* GoCanonicalizeImpl::Convert(GoExprCvm* e, PaType* type, State& state) {
  return CheckConstant(maker_.MakeUnary(e, type, 1), state, go_constant_mode_any);
}

GoExprCvm* GoCanonicalizeImpl::Binary(int32_t kind, GoExprCvm* a, GoExprCvm* b, State& state, int32_t mode) {
  return CheckConstant(maker_.MakeBinary(kind, a, b), state, mode);
}

GoConstCvm* GoCanonicalizeImpl::GetIncrement(const GoExprCvm* node) {
  PaType* type = node->Type();
  int64_t step;
  if (const GoIncDecCvm* increment = node->AsIncDec(go_any_kind)) {
    step = increment->Step();
  } else if (const GoBitCvm* bits = node->Kind() >= go_bit_post_inc && node->Kind() <= go_bit_pre_dec
                                        ? node->AsBit(go_any_kind)
                                        : nullptr) {
    step = bits->Increment();
  } else {
    GoInternalError("GoCanonicalizeImpl::GetIncrement", "bad operator");
  }
  if (type->AsPointer()) type = type->PointerIndexType();
  return maker_.MakeConst(step, type->Unqualified());
}

int32_t GoCanonicalizeImpl::SimplifyOperator(int32_t kind) {
  switch (kind) {
  case 21: case 65: return go_add;
  case 22: case 66: return go_sub;
  case 23: case 67: return go_mul;
  case 24: case 68: return go_div;
  case 25: case 69: return go_rem;
  case 28: case 70: return go_shr;
  case 29: case 71: return go_shl;
  case 33: case 72: return go_and;
  case 34: case 73: return go_or;
  case 35: case 74: return go_xor;
  case 57: case 58: return go_addr_add;
  }
  GoInternalError("GoCanonicalizeImpl::SimplifyOperator", "bad operator");
}

PaType* GoCanonicalizeImpl::CommonType(PaType* a, PaType* b) {
  if (!a || !b) return nullptr;
  if (a->AsFloat()) return b->AsFloat() && b->Size() >= a->Size() ? b : a;
  if (b->AsFloat()) return b;
  if (!GoIsIntegerType(a) || !GoIsIntegerType(b)) return nullptr;
  if (b->Size() > a->Size() || (b->Size() == a->Size() && a->IsSigned())) return b;
  return a;
}

bool GoCanonicalizeImpl::NeedsConversion(PaType* a, PaType* b) { return !GoSameType(a, b); }

bool GoIsIntegerType(PaType* type) { return type && type->AsInteger(); }

int32_t GoBitsOf(PaType* type) { return static_cast<int32_t>(type->Size() * 8); }

PaType* GoShiftCountType(PaType* otherwise) {
  PaType* count = PaShiftCountType();
  return count ? count : otherwise;
}

int64_t GoSignedValue(const GoConstCvm* constant) {
  return GoValueInType(static_cast<uint64_t>(constant->Value64()), constant->Type());
}

uint64_t GoWidthBits(const GoConstCvm* constant) {
  const int32_t width = GoBitsOf(constant->Type());
  const auto bits = static_cast<uint64_t>(constant->Value64());
  return width >= 64 ? bits : bits & ((uint64_t{1} << width) - 1);
}

int64_t GoValueInType(uint64_t bits, PaType* type) {
  const int32_t width = GoBitsOf(type);
  if (width >= 64) return static_cast<int64_t>(bits);
  const uint64_t low = bits & ((uint64_t{1} << width) - 1);
  if (type->IsSigned() && (low >> (width - 1)) & 1) return static_cast<int64_t>(low - (uint64_t{1} << width));
  return static_cast<int64_t>(low);
}

bool GoIsConstantOf(const GoExprCvm* node, int64_t value) {
  const GoConstCvm* constant = node ? node->AsConst() : nullptr;
  return constant && GoIsIntegerType(constant->Type()) && GoSignedValue(constant) == value;
}

// The IR builder marks neither a named variable's own address nor a temporary's apart from an
// address taken as a value by the node: as an access's address operand a variable address
// always names the variable itself.
bool GoIsDirectVariableAddress(const GoExprCvm* node) { return node && node->AsVarAddr(); }

bool GoIsTemporaryAddress(const GoExprCvm* node) {
  const GoVarAddrCvm* address = node ? node->AsVarAddr() : nullptr;
  return address && address->Variable() && !address->Variable()->Symbol() && !address->ParentVar();
}
