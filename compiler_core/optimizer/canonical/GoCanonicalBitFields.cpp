// Bit-field accesses become loads and stores of the containing word with masks and shifts:
// reads extract the field, writes insert it, and the increments and compound assignments
// work on a copy of the word where the field's old value or a volatile word must be read
// once.
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// What every expansion of one bit-field node works with.
struct Field {
  PaType* wordType;  // the node's type, as the word is loaded and stored
  PaType* type;      // the same without qualifiers
  // Counted from the low end of the word, since the mask is made by shifting left by this amount.
  int32_t offset;
  int32_t width;
  // The field's bits in their place in the word: width 3 at offset 4 gives 7 << 4 = 0x70.
  uint64_t mask;
  const GoIndExprCvm* reference;
  // True when the field ends at the word's highest bit, such as width 3 at offset 29 of a 32-bit
  // type. A carry out of such a field leaves the word, so the field can be added to without
  // masking.
  bool top;
};

// The lowest width bits set, so 3 gives 7. A width of 64 must not reach the shift, which would be
// undefined for a 64-bit operand; it gives all ones, as does a width of zero or less.
uint64_t Ones(int32_t width) { return width <= 0 || width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1; }

// The word's type: the field's, in the memory and with the volatility of what the address
// points to (the node's own type may lack both).
PaType* WordType(const GoExprCvm* address, PaType* type) {
  PaType* pointed = address->Type()->PointedToType();
  if (!pointed) return type;
  if (pointed->HasMemoryAttribute()) type = type->WithMemoryAttribute(pointed->MemoryAttribute());
  return pointed->IsVolatile() ? type->AddVolatile() : type;
}

Field FieldOf(GoExprCvm* e) {
  const GoBitCvm* bits = e->AsBit(go_any_kind);
  Field field;
  field.type = e->Type()->Unqualified();
  // The operand of go_bit_of_value is the word itself and not an address, so there is no
  // pointed-to type to take qualifiers from.
  field.wordType = e->Kind() == go_bit_of_value ? e->Type() : WordType(e->Op1(), field.type);
  field.offset = bits->BitOffset();
  field.width = bits->AccessSize();
  field.mask = Ones(field.width) << field.offset;
  field.reference = bits->Associated();
  field.top = field.width + field.offset == GoBitsOf(field.type);
  return field;
}

// The word is reached through a pointer to the field's type rather than to the enclosing
// structure, so that every load and store has an address of what it accesses.
GoExprCvm* WordAddress(GoSimpleMaker& maker, GoExprCvm* address, PaType* wordType) {
  PaType* pointed = address->Type()->PointedToType();
  // An address that already points to the word's type comes back as it is, otherwise wrapped in a
  // new node. Callers must go on with the result, not with the node they passed.
  if (pointed && pointed->IsSame(wordType)) return address;
  return maker.MakeUnary(address, wordType->PointerToAsIs(), 1);
}

// The answer comes from the pointed-to type. The expansions ask it of an address that went through
// WordAddress, which therefore carries the volatility chosen by WordType.
bool IsVolatileWord(const GoExprCvm* address) {
  PaType* pointed = address->Type()->PointedToType();
  return pointed && pointed->IsVolatile();
}

}  // namespace

// The bit-field rules use the shared ones through this small set of steps.
class GoBitFieldExpansion {
public:
  GoBitFieldExpansion(GoCanonicalizeImpl& rules, GoCanonicalState& state, const Field& field)
      : rules_(rules), state_(state), maker_(rules.Maker()), field_(field) {}

  GoConstCvm* Constant(int64_t value) const { return maker_.MakeConst(value, field_.type); }
  GoConstCvm* Count(int64_t value) const { return maker_.MakeConst(value, GoShiftCountType(field_.type)); }
  // The node goes straight through CheckConstant, so neutral steps vanish: for a field at offset 0
  // the shift by 0 returns its operand. The result may thus be another node than the one made
  // here.
  GoExprCvm* Binary(int32_t kind, GoExprCvm* a, GoExprCvm* b) const {
    return rules_.CheckConstant(maker_.MakeBinaryTyped(kind, field_.type, a, b), state_, go_constant_mode_any);
  }
  // A copy of the word in a temporary is never volatile.
  GoExprCvm* LoadWord(GoExprCvm* address, int32_t width) const {
    PaType* type = GoIsTemporaryAddress(address) ? field_.type : field_.wordType;
    return rules_.Load(type, address, field_.reference, static_cast<uint16_t>(width), state_);
  }
  // The store keeps the qualified word type, so a write to a volatile word stays volatile even
  // when the value was worked out on an unqualified copy.
  GoExprCvm* StoreWord(GoExprCvm* address, GoExprCvm* value, int32_t width) const {
    return rules_.Store(field_.wordType, address, value, field_.reference, static_cast<uint16_t>(width), state_);
  }
  // Reads the word with its qualified type into a temporary and returns the temporary's address.
  // Later loads through that address touch the copy and not the memory again.
  GoVarAddrCvm* CopyWord(GoExprCvm* address, int32_t width) const {
    return rules_.LoadToTemporary(address, field_.wordType, state_, field_.reference, static_cast<uint16_t>(width));
  }
  GoVarAddrCvm* Keep(GoExprCvm* value) const { return rules_.NewTemporary(value, field_.type, state_, field_.reference); }
  GoExprCvm* Clone(const GoExprCvm* node) const { return node->Clone(maker_); }

  // ((word & M) >> O), sign-extended from the field's width for a signed field.
  GoExprCvm* Extract(GoExprCvm* word, bool load, int32_t width) const {
    // Without load, the argument is already the word's value. With width 3 at offset 4, the word
    // 0x5A gives 0x5A & 0x70 = 0x50, shifted to 5; a signed field then extends the three bits 101
    // to -3.
    if (load) word = LoadWord(word, width);
    GoExprCvm* value = Binary(go_and, word, Constant(static_cast<int64_t>(field_.mask)));
    value = Binary(go_shr, value, Count(field_.offset));
    if (!field_.type->IsSigned()) return value;
    GoExprCvm* extended = maker_.CreateBit(go_sign_extend, field_.type, 0, static_cast<uint16_t>(field_.width), value,
                                           nullptr, nullptr);
    return rules_.CheckConstant(extended, state_, go_constant_mode_any);
  }
  GoExprCvm* Extract(GoExprCvm* word) const { return Extract(word, true, field_.width); }
  // (word & ~M) | ((value << O) & M).
  GoExprCvm* Insert(GoExprCvm* wordAddress, GoExprCvm* value) const {
    GoExprCvm* inverted =
        rules_.CheckConstant(maker_.MakeUnary15(Constant(static_cast<int64_t>(field_.mask))), state_, go_constant_mode_any);
    // The load has the unqualified type and uses up the address node. The address must therefore
    // be that of a temporary copy, and a caller that still needs the node passes a clone.
    GoExprCvm* kept = Binary(go_and, rules_.Load(field_.type, wordAddress, field_.reference, 0, state_), inverted);
    GoExprCvm* placed = Binary(go_and, Binary(go_shl, value, Count(field_.offset)),
                               Constant(static_cast<int64_t>(field_.mask)));
    return Binary(go_or, kept, placed);
  }
  // The new word in a temporary: stored as the result, or queued with the field read back.
  GoExprCvm* Finish(GoExprCvm* address, GoExprCvm* word, int32_t width, bool used) const {
    // An unused result needs no temporary: the store itself takes the place of the expression.
    if (!used) return StoreWord(address, word, width);
    GoVarAddrCvm* kept = Keep(word);
    // The store is queued ahead of the current statement and the result is extracted from the
    // temporary, so memory is not read again after the write. The store loads through a clone
    // because Extract takes the original address node.
    state_.PrecedeCurrent(StoreWord(address, rules_.Load(field_.type, Clone(kept), field_.reference, 0, state_), width));
    return Extract(kept);
  }

  const Field& field() const { return field_; }
  GoCanonicalizeImpl& rules() const { return rules_; }
  GoCanonicalState& state() const { return state_; }

private:
  GoCanonicalizeImpl& rules_;
  GoCanonicalState& state_;
  GoSimpleMaker& maker_;
  // Held by value, so the expansion doesn't depend on the lifetime of the caller's Field.
  Field field_;
};

namespace {

using Expansion = GoBitFieldExpansion;

GoExprCvm* Read(const Expansion& x, GoExprCvm* address) {
  // A volatile word is read by one load into a temporary; the mask and shift then work on the
  // copy.
  if (IsVolatileWord(address)) address = x.CopyWord(address, x.field().width);
  return x.Extract(address);
}

// Picks the cheapest form: an integer constant 0 clears the field with one and, a constant with
// all the field's bits set fills it with one or, and anything else is inserted into a copy of the
// word. The address is cloned for the load because the store needs a node of its own.
GoExprCvm* Write(const Expansion& x, GoExprCvm* address, GoExprCvm* value, bool used) {
  const Field& f = x.field();
  const uint64_t fieldOnes = Ones(f.width);
  const GoConstCvm* constant = value->AsConst();
  const uint64_t bits = constant ? static_cast<uint64_t>(constant->Value64()) : 0;
  // The whole constant must be zero. For a 3-bit field the constant 8, whose low bits are zero,
  // takes the general path below and is masked there.
  if (constant && GoIsIntegerType(constant->Type()) && constant->ValueStorage().IsZero()) {
    GoExprCvm* cleared = x.Binary(go_and, x.LoadWord(x.Clone(address), f.width), x.Constant(static_cast<int64_t>(~f.mask)));
    GoExprCvm* store = x.StoreWord(address, cleared, f.width);
    if (!used) {
      x.state().Dispose(value);
      return store;
    }
    x.state().PrecedeCurrent(store);
    return value;
  }
  // Only the field's own bits count: for a 3-bit field both 7 and 15 qualify, as 15 & 7 = 7.
  if (constant && GoIsIntegerType(constant->Type()) && (bits & fieldOnes) == fieldOnes) {
    GoExprCvm* set = x.Binary(go_or, x.LoadWord(x.Clone(address), f.width), x.Constant(static_cast<int64_t>(f.mask)));
    GoExprCvm* store = x.StoreWord(address, set, f.width);
    x.state().Dispose(value);
    if (!used) return store;
    x.state().PrecedeCurrent(store);
    const bool negative = f.type->IsSigned() && ((bits >> (f.width - 1)) & 1);
    // The value of the assignment is what the field now holds, not the constant as written: 15
    // stored in a 3-bit field yields 7 if unsigned and -1 if signed.
    return x.Constant(negative ? -1 : static_cast<int64_t>(bits & fieldOnes));
  }
  // The value is fixed before the word is copied. In the other order, a change that computing the
  // value makes to the same word could be overwritten from the stale copy.
  GoExprCvm* kept = x.rules().TemporaryLoad(value, f.type, x.state(), f.reference);
  GoVarAddrCvm* word = x.CopyWord(x.Clone(address), 0);
  GoVarAddrCvm* inserted = x.Keep(x.Insert(word, kept));
  GoExprCvm* store = x.StoreWord(address, x.rules().Load(f.type, x.Clone(inserted), f.reference, 0, x.state()), f.width);
  if (!used) {
    // The store loaded through a clone, so the original address node is left over here; on the
    // used path Extract takes it instead.
    x.state().Dispose(inserted);
    return store;
  }
  x.state().PrecedeCurrent(store);
  return x.Extract(inserted);
}

// The result is the field's old value, so each path copies the word first, queues the store of the
// new word and at the end extracts from the untouched copy.
GoExprCvm* PostIncrementUsed(const Expansion& x, GoExprCvm* address, int64_t step) {
  const Field& f = x.field();
  const bool isVolatile = IsVolatileWord(address);
  GoVarAddrCvm* word;
  // Adding 1 or -1 to a single bit turns 0 into 1 and 1 into 0, so one xor replaces the addition,
  // and the neighbouring bits stay as they are.
  if (f.width == 1 && !isVolatile) {
    word = x.CopyWord(x.Clone(address), f.width);
    GoExprCvm* toggled =
        x.Binary(go_xor, x.rules().Load(f.type, x.Clone(word), f.reference, 1, x.state()), x.Constant(int64_t{1} << f.offset));
    x.state().PrecedeCurrent(x.StoreWord(address, toggled, 1));
    return x.Extract(word);
  }
  // At the top of the word, the step is shifted into place and added to the whole word. With width
  // 3 at offset 29 of 32 bits, 7 + 1 carries out of bit 31 and leaves 0, and the lower bits are
  // not touched.
  if (f.top && !isVolatile) {
    word = x.CopyWord(x.Clone(address), 0);
    GoExprCvm* added = x.Binary(go_add, x.rules().Load(f.type, x.Clone(word), f.reference, static_cast<uint16_t>(f.width), x.state()),
                                x.Binary(go_shl, x.Constant(step), x.Constant(f.offset)));
    x.state().PrecedeCurrent(x.StoreWord(address, added, f.width));
    return x.Extract(word);
  }
  // The general path adds to the extracted value and lets the mask in Insert wrap it, so that a
  // carry can't spill into the next field.
  word = x.CopyWord(x.Clone(address), f.width);
  GoExprCvm* old = x.Extract(x.Clone(word));
  GoExprCvm* updated = x.Insert(x.Clone(word), x.Binary(go_add, old, x.Constant(step)));
  x.state().PrecedeCurrent(x.StoreWord(address, updated, f.width));
  return x.Extract(word);
}

// ++, --, the unused post forms, and += 1 or -= 1 on a one-bit field.
GoExprCvm* StepField(const Expansion& x, GoExprCvm* address, int64_t step, bool used) {
  const Field& f = x.field();
  // The two short forms load the word directly. A volatile word whose result is used goes through
  // the temporary copy below instead.
  const bool plain = !used || !IsVolatileWord(address);
  if (f.width == 1 && plain) {
    GoExprCvm* toggled = x.Binary(go_xor, x.LoadWord(x.Clone(address), 1), x.Constant(int64_t{1} << f.offset));
    return x.Finish(address, toggled, 1, used);
  }
  if (f.top && plain) {
    GoExprCvm* added = x.Binary(go_add, x.LoadWord(x.Clone(address), f.width),
                                x.Binary(go_shl, x.Constant(step), x.Constant(f.offset)));
    return x.Finish(address, added, f.width, used);
  }
  GoVarAddrCvm* word = x.CopyWord(x.Clone(address), 0);
  GoExprCvm* updated = x.Insert(x.Clone(word), x.Binary(go_add, x.Extract(x.Clone(word)), x.Constant(step)));
  // Only clones of this address went into the expression, so the original node has to be released
  // here.
  x.state().Dispose(word);
  return x.Finish(address, updated, 0, used);
}

// &=, |= and ^= with a constant.
GoExprCvm* MaskAssign(const Expansion& x, GoExprCvm* address, GoExprCvm* constant, int32_t operation, bool used) {
  const Field& f = x.field();
  GoCanonicalizeImpl& rules = x.rules();
  // Taken before the constant is converted, shifted and masked, since those steps may replace the
  // node.
  const int64_t given = GoSignedValue(constant->AsConst());
  GoExprCvm* operand = constant;
  if (f.offset != 0) {
    if (!GoSameType(operand->Type(), f.type)) operand = rules.Convert(operand, f.type, x.state());
    operand = rules.Binary(go_shl, operand, x.Count(f.offset), x.state());
  }
  PaType* own = operand->Type();
  // Bits outside the field must be neutral for the operation: ones for and, zeros for or and xor.
  // With width 3 at offset 4 of 32 bits, &= 5 works with 0x50 | ~0x70 = 0xFFFFFFDF and |= 5 with
  // 0x50 & 0x70 = 0x50.
  GoExprCvm* mask = x.rules().Maker().MakeConst(static_cast<int64_t>(operation == go_and ? ~f.mask : f.mask), own);
  operand = rules.Binary(operation == go_and ? go_or : go_and, operand, mask, x.state());
  if (!operand->Type()->Unqualified()->IsSame(f.type)) operand = rules.Convert(operand, f.type, x.state());
  GoExprCvm* word = IsVolatileWord(address)
                        ? rules.Load(f.type, x.CopyWord(x.Clone(address), f.width), f.reference,
                                     static_cast<uint16_t>(f.width), x.state())
                        : x.LoadWord(x.Clone(address), f.width);
  GoExprCvm* combined = x.Binary(operation, word, operand);
  // No extraction is needed around the operation: with the neutral mask, the combined word already
  // holds the neighbours unchanged.
  if (!used) return x.StoreWord(address, combined, f.width);
  GoVarAddrCvm* kept = x.Keep(combined);
  x.state().PrecedeCurrent(x.StoreWord(address, rules.Load(f.type, x.Clone(kept), f.reference, 0, x.state()), f.width));
  if (f.width == 1 && ((operation == go_or && given == 1) || (operation == go_and && given == 0))) {
    x.state().Dispose(kept);
    return x.Constant(given);
  }
  return x.Extract(kept);
}

// += and -= of a constant on a field at the top of its word: the carry out of the word is lost.
GoExprCvm* TopAddition(const Expansion& x, GoExprCvm* address, GoExprCvm* constant, bool subtract, bool used) {
  const Field& f = x.field();
  GoExprCvm* amount = x.rules().ConvertTo(constant, f.type, x.state());
  GoExprCvm* shifted = x.Binary(go_shl, amount, x.Constant(f.offset));
  // With width 3 at offset 29 of 32 bits, 6 += 3 adds 0x60000000 to 0xC0000000; the carry drops
  // out and 0x20000000 remains, a field of 1.
  GoExprCvm* word = x.Binary(subtract ? go_sub : go_add, x.LoadWord(x.Clone(address), f.width), shifted);
  return x.Finish(address, word, f.width, used);
}

// The other compound assignments: the operation on the old field value, inserted again.
GoExprCvm* UpdateField(const Expansion& x, GoExprCvm* address, GoExprCvm* right, int32_t kind, bool used) {
  const Field& f = x.field();
  GoCanonicalizeImpl& rules = x.rules();
  const int32_t operation = GoCanonicalizeImpl::SimplifyOperator(kind);
  GoVarAddrCvm* word = x.CopyWord(x.Clone(address), f.width);
  GoExprCvm* old = x.Extract(x.Clone(word));
  GoExprCvm* result;
  // These cases compute in the common type of both operands. Were a right operand of 2.5 first
  // converted to an integer field's type, multiplying 3 by it would give 6 instead of 7.5, cut to
  // 7 when converted back.
  const bool arithmetic = kind == 67 || kind == 68 || !GoIsIntegerType(right->Type());
  if (arithmetic) {
    PaType* rightType = right->Type();
    PaType* common = GoCanonicalizeImpl::CommonType(rightType, f.type);
    // Without a common type, the field's own type serves.
    common = common ? common->Unqualified() : f.type;
    if (GoCanonicalizeImpl::NeedsConversion(f.type, common)) old = rules.Convert(old, common, x.state());
    if (GoCanonicalizeImpl::NeedsConversion(rightType, common)) right = rules.Convert(right, common, x.state());
    result = rules.Expr(rules.Maker().MakeBinary(operation, old, right), true, x.state());
    if (!result->Type()->Unqualified()->IsSame(f.type)) result = rules.Convert(result, f.type, x.state());
  } else {
    const bool count = operation == go_shl || operation == go_shr;
    // A shift count keeps its own type; the other right operands must match the field's type, in
    // which the operation is built.
    if (!count && !right->Type()->Unqualified()->IsSame(f.type)) right = rules.ConvertTo(right, f.type, x.state());
    result = rules.Maker().MakeBinaryTyped(operation, f.type, old, right);
  }
  GoExprCvm* updated = x.Insert(word, result);
  return x.Finish(address, updated, f.width, used);
}

}  // namespace

// Takes over the node: operands are detached, the node is disposed of, and the caller must use the
// returned expression in its place.
GoExprCvm* GoCanonicalizeImpl::BitField(GoExprCvm* e, bool used, State& state) {
  const int32_t kind = e->Kind();
  const Field field = FieldOf(e);
  // A field as wide as its type is the whole word, so its load or store becomes an ordinary one
  // and goes back through Expr, with no masks.
  const bool fullWidth = field.width == GoBitsOf(field.type);
  if (kind == go_bit_load && fullWidth) {
    GoExprCvm* address = WordAddress(maker_, e->Op1()->Detach(), field.wordType);
    GoExprCvm* load = maker_.MakeLoad(field.wordType, address, field.reference);
    state.Dispose(e);
    return Expr(load, true, state);
  }
  if (kind == go_bit_store && fullWidth) {
    GoExprCvm* address = WordAddress(maker_, e->Op1()->Detach(), field.wordType);
    GoExprCvm* store = maker_.MakeStore(field.wordType, address, e->Op2()->Detach(), field.reference);
    state.Dispose(e);
    return Expr(store, true, state);
  }
  Expansion x(*this, state, field);
  if (kind == go_bit_load || kind == go_bit_of_value) {
    GoExprCvm* operand = Operand(e, 1, state)->Detach();
    state.Dispose(e);
    if (kind == go_bit_of_value) return x.Extract(operand, false, field.width);
    return Read(x, CheckConstant(WordAddress(maker_, operand, field.wordType), state, go_constant_mode_any));
  }
  GoCanonicalDepth depth(state);
  const bool maskAssign = kind >= 72 && kind <= 74;
  // For kinds 72 to 74 the right operand is canonicalised before the address, for the others after
  // it. It has to be done before the constant test that chooses MaskAssign, and is not repeated
  // when the operand is detached.
  if (maskAssign) Operand(e, 2, state);
  GoExprCvm* address = Operand(e, 1, state)->Detach();
  address = CheckConstant(WordAddress(maker_, address, field.wordType), state, go_constant_mode_any);
  GoExprCvm* right = e->Op2() ? (maskAssign ? e->Op2() : Operand(e, 2, state))->Detach() : nullptr;
  // Only a post form whose result is used needs the old value; an unused one is the same as the
  // pre form and goes to StepField.
  const bool postUsed = used && (kind == go_bit_post_inc || kind == go_bit_post_dec);
  GoExprCvm* result;
  if (kind == go_bit_store) {
    result = Write(x, address, right, used);
  } else if (kind >= go_bit_post_inc && kind <= go_bit_pre_dec) {
    // The range test relies on the increment and decrement kinds being numbered together, from
    // go_bit_post_inc to go_bit_pre_dec.
    const int64_t step = e->AsBit(go_any_kind)->Increment();
    result = postUsed ? PostIncrementUsed(x, address, step) : StepField(x, address, step, used);
  } else if (maskAssign && right->AsConst()) {
    result = MaskAssign(x, address, right, SimplifyOperator(kind), used);
  } else if ((kind == 65 || kind == 66) && GoIsConstantOf(right, 1) && field.width == 1 &&
             address->Type()->PointedToType()->AsData() && (!used || !IsVolatileWord(address))) {
    // The constant 1 lives on only as the step passed to StepField, so its detached node is
    // released here.
    state.Dispose(right);
    result = StepField(x, address, kind == 65 ? 1 : -1, used);
  } else if ((kind == 65 || kind == 66) && right->AsConst() && GoIsIntegerType(right->Type()) && field.top &&
             (!used || !IsVolatileWord(address))) {
    // A volatile word reaches this call only when the result is unused; otherwise UpdateField
    // handles it through a copy.
    result = TopAddition(x, address, right, kind == 66, used);
  } else {
    result = UpdateField(x, address, right, kind, used);
  }
  state.Dispose(e);
  return result;
}
