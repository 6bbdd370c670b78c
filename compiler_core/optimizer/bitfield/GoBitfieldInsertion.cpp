// Read-modify-write stores of a memory word rebuilt as field writes: the store becomes a
// bit-field write, or a store of the target's insert call, that changes one contiguous group of
// bits of its location; with multi-bit fields allowed, the other groups follow as stores of
// their own. Each rule asks the target first and leaves the statement as it was when the
// target declines.
#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/bitfield/GoBitMasks.h"
#include "compiler_core/optimizer/bitfield/GoBitOperands.h"
#include "compiler_core/optimizer/bitfield/GoBitfieldImpl.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAnyNode.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/peephole/GoPeephole.h"

#include <vector>

namespace {

// Down through conversions that keep the width.
const GoExprCvm* InsertionSameWidth(const GoExprCvm* node) {
  // A type without a bit width ends the descent. An int read as unsigned is passed through, while
  // a char widened to int stops the walk, since the bits above the char are not the operand's own.
  while (node->Kind() == go_convert && node->Op1() && GoBitWidthOf(node->Type()) != 0 &&
         GoBitWidthOf(node->Op1()->Type()) == GoBitWidthOf(node->Type()))
    node = node->Op1();
  return node;
}

GoExprCvm* InsertionParent(const GoExprCvm* node) {
  return node->Parent() ? node->Parent()->AsExpr(go_any_kind) : nullptr;
}

// A shift left by a constant, with its count; -1 otherwise.
int64_t LeftShiftCount(const GoExprCvm* node) { return node->Kind() == go_shl ? GoConstantCount(node) : -1; }

}  // namespace

// An and with a constant over a load of the stored location that clears a run of low bits.
bool GoBitfieldImpl::IsMaskedSelfRead(const GoExprCvm& node, const GoIndExprCvm& store) const {
  const GoBitRecord* record = RecordOf(&node);
  const GoExprCvm* operand = node.Op1();
  if (node.Kind() != go_and || !GoConstantOperand(&node) || !record || !operand || operand->Kind() != go_load ||
      operand->Op1()->Compare(store.Op1()) != 0)
    return false;
  // The bits the mask clears must start at bit 0: in a 32-bit word, `& 0xFFFFFF00` leaves 0xFF
  // cleared, a run of 8, and is taken, while `& 0xFFFFFF0F` clears bits 4 to 7 and is not.
  return GoLowMaskWidth(~record->maybe & GoBitWidthMask(GoBitWidthOf(node.Type()))) >= 1;
}

// Through nested ors, first operands first.
GoExprCvm* GoBitfieldImpl::FindMaskedSelfRead(GoExprCvm* node, const GoIndExprCvm& store) const {
  std::vector<GoExprCvm*> stack{node};
  while (!stack.empty()) {
    GoExprCvm* next = stack.back();
    stack.pop_back();
    if (IsMaskedSelfRead(*next, store)) return next;
    if (next->Kind() != go_or) continue;
    // The second operand is pushed first so that the first one is popped and tested before it.
    stack.push_back(next->Op2());
    stack.push_back(next->Op1());
  }
  return nullptr;
}

// The masked read of the stored location becomes the or's first operand, where the insertion
// rules look for the bits the store keeps.
bool GoBitfieldImpl::NormaliseOr(GoRootCvm& statement) {
  GoExprCvm* operand = statement.Op1();
  if (statement.Kind() != go_root_expr || operand->Kind() != go_store) return false;
  const GoIndExprCvm& store = *operand->AsIndExpr(go_store);
  GoExprCvm* value = operand->Op2();
  if (!value || value->Kind() != go_or) return false;
  // Operands are exchanged: two volatile reads would change their order.
  int32_t volatiles = 0;
  GoAnyNode(value, [&](const GoExprCvm& node) {
    const GoIndExprCvm* access = node.AsIndExpr(go_any_kind);
    return access && access->IsVolatileAccess() && ++volatiles > 1;
  });
  if (volatiles > 1) return false;
  if (GoExprCvm* masked = FindMaskedSelfRead(value->Op2(), store)) {
    masked->SwapWith(value->Op1());
    return true;
  }
  GoExprCvm* masked = FindMaskedSelfRead(value->Op1(), store);
  // A masked read already in first place needs no move, and a constant second operand has to stay
  // second, where the rule for an or with a constant finds it.
  if (!masked || masked == value->Op1() || value->Op2()->AsConst()) return false;
  // Taken before the exchanges, after which the masked read hangs directly under the outer or and
  // its former place can't be found from it.
  GoExprCvm* former = InsertionParent(masked);
  value->Op1()->SwapWith(value->Op2());
  // With M the masked read, ((M | X) | Y) first becomes (Y | (M | X)) and then (M | (Y | X)).
  masked->SwapWith(value->Op1());
  // The nodes between the old place of the masked read and the outer or now compute other values,
  // so their attribute words no longer describe them.
  for (GoExprCvm* node = former; node && node != value; node = InsertionParent(node)) node->SetAttributes(0);
  GoExprCvm* second = value->Op2();
  // The second operand is the former first one, an or that held the masked read below it, so its
  // operands may be exchanged. This puts a constant back in second place.
  if (second->Op1() && second->Op1()->AsConst() && second->Op2()) second->Op1()->SwapWith(second->Op2());
  return true;
}

bool GoBitfieldImpl::SameLocation(const GoIndExprCvm& load) const {
  // Equal addresses are not enough: a narrower or wider load at the same address would give its
  // bits other meanings in the masks of the stored word.
  return load.Kind() == go_load && GoBitWidthOf(load.Type()) == storeWidth_ && VolatileAllowed(load) &&
         load.Op1()->Compare(store_->Op1()) == 0;
}

// Only masks and conversions of one width may lie between the value and its load: a sign
// extension or an arithmetic shift copies bits that are not the location's own.
bool GoBitfieldImpl::OwnBits(const GoExprCvm& node) const {
  const GoBitRecord* record = RecordOf(&node);
  // Position 0 and no inversion mean that bit n of the value is bit n of the load, which lets a
  // field write leave those bits alone.
  if (!record || !record->source || record->position != 0 || (record->flags & GoBitRecord::kInverted)) return false;
  const GoExprCvm* down = InsertionSameWidth(&node);
  while (down->Kind() == go_and && GoConstantOperand(down)) down = InsertionSameWidth(down->Op1());
  return down == record->source;
}

GoExprCvm* GoBitfieldImpl::LocationLoad() const {
  // The address is cloned because each store and load made here lives in a tree of its own, and
  // the original store may be deleted before them.
  return maker_.CloneLoad(store_->Type(), store_->Op1()->Clone(maker_), store_);
}

void GoBitfieldImpl::AddPending(GoExprCvm* value) {
  // The value passes into the new store. Until FinishInsert links that store into a statement,
  // pending_ owns it and DropPending deletes it together with the value.
  pending_.push_back(maker_.CloneStore(store_->Type(), store_->Op1()->Clone(maker_), value, store_));
}

void GoBitfieldImpl::DropPending() {
  // Rules nest and each one drops what it added last, so the stores of the outer rules survive a
  // failed inner attempt.
  delete pending_.back();
  pending_.pop_back();
}

bool GoBitfieldImpl::AcceptsFieldWrite(GoIndExprCvm& store) {
  return target_->AllowsUpdateAccess(bitStoreOperator_, GoCvmAdapter(&store));
}

GoExprCvm* GoBitfieldImpl::RewriteStore(GoExprCvm* node) {
  GoIndExprCvm* store = node->Kind() == go_store ? node->AsIndExpr(go_store) : nullptr;
  // Without a record for the stored value nothing is known about its bits, and without a bit width
  // no masks can be formed.
  if (!store || !VolatileAllowed(*store) || !GoBitWidthOf(store->Type()) || !RecordOf(store->Op2())) return nullptr;
  // The rules below share store_, storeWidth_ and pending_. A rule that succeeds may delete the
  // store, so store_ is not to be used after RecognizeInsert returns, and it is reset here for the
  // next store.
  store_ = store;
  storeWidth_ = GoBitWidthOf(store->Type());
  GoExprCvm* replaced = RecognizeInsert(store->Op2(), 0);
  while (!pending_.empty()) DropPending();
  store_ = nullptr;
  return replaced;
}

GoExprCvm* GoBitfieldImpl::RecognizeInsert(GoExprCvm* value, uint64_t handled) {
  if (value->Kind() == go_and) return InsertFromAnd(value);
  if (value->Kind() != go_or) return nullptr;
  if (GoConstantOperand(value)) return InsertOrConstant(value, handled);
  // InsertFromOr takes its first argument as the bits to keep and its second as the bits to write,
  // so a failed try is repeated with the roles exchanged.
  if (GoExprCvm* done = InsertFromOr(value->Op1(), value->Op2(), handled)) return done;
  return InsertFromOr(value->Op2(), value->Op1(), handled);
}

GoExprCvm* GoBitfieldImpl::InsertOrConstant(GoExprCvm* value, uint64_t handled) {
  GoExprCvm* first = value->Op1();
  const uint64_t all = GoBitWidthMask(storeWidth_);
  const uint64_t constant = static_cast<uint64_t>(GoConstantOperand(value)->Value64()) & all;
  const GoBitRecord* record = RecordOf(first);
  if (!record) return nullptr;
  if (first->Kind() == go_and && OwnBits(*first) && SameLocation(*record->source)) {
    // The bits the first operand cleared are the candidate field. In `(w & 0xFFFFFF0F) | 0x30` on
    // 32 bits, zero is 0xF0, so the offset is 4 and the width 4, and 0x30 lies inside it. A
    // constant with a bit outside the field would also change kept bits.
    const uint64_t zero = ~record->maybe & all;
    const int32_t offset = GoTrailingZeros(zero);
    const int32_t width = zero ? GoLowMaskWidth(zero >> offset) : 0;
    if (width && (constant & ~zero) == 0 && ((flags_ & 1) || width == 1))
      if (GoExprCvm* done = BuildInsert(value->Op2(), width, offset, nullptr)) return done;
  }
  // Without multi-bit fields the constant's own store is one more read-modify-write of the
  // location that no field write replaces.
  if (!(flags_ & 1) || !(record->flags & GoBitRecord::kFromMemory) || !pending_.empty() || store_->IsVolatileAccess())
    return nullptr;
  // The constant becomes a store of its own that runs after the one rebuilt from the first
  // operand, and its bits count as handled there. If the target or the inner rules decline, the
  // store is dropped and the statement is unchanged.
  AddPending(maker_.MakeBinary(go_or, LocationLoad(), value->Op2()->Clone(maker_)));
  if (AcceptsFieldWrite(*pending_.back()->AsIndExpr(go_store)))
    if (GoExprCvm* done = RecognizeInsert(first, handled | constant)) return done;
  DropPending();
  return nullptr;
}

GoExprCvm* GoBitfieldImpl::InsertFromOr(GoExprCvm* first, GoExprCvm* second, uint64_t handled) {
  const GoBitRecord* a = RecordOf(first);
  const GoBitRecord* b = RecordOf(second);
  const uint64_t all = GoBitWidthMask(storeWidth_);
  // The two operands may not both supply a bit, and the first must leave at least one bit free.
  // For `(w & 0xFFFF00FF) | ((v & 0xFF) << 8)`, the masks are 0xFFFF00FF and 0xFF00, the free bits
  // are 0xFF00, and the field has offset 8 and width 8.
  if (!a || !b || (a->maybe & all) == all || (a->maybe & b->maybe & all) != 0) return nullptr;
  // Bits that pending stores write are not free for this field: they get their value later in the
  // sequence.
  const uint64_t zero = ~(a->maybe | handled) & all;
  if (!zero) return nullptr;
  const int32_t offset = GoTrailingZeros(zero);
  const int32_t width = GoLowMaskWidth(zero >> offset);
  if (width && (a->source || (width > 1 && !(flags_ & 1)))) {
    if (!a->source || a->position != 0 || !OwnBits(*first)) return InsertSplit(first, second, handled);
    if (SameLocation(*a->source)) return BuildInsert(second, width, offset, nullptr);
    // The kept bits may come through a temporary, as in `t = *p; *p = (t & mask) | v`. The field
    // write is still right when the definition of t is a load of the stored location that may be
    // read at this statement.
    GoExprCvm* definition = FindDefinition(*a->source, *current_);
    if (definition && definition->Kind() == go_load && SameLocation(*definition->AsIndExpr(go_load)))
      return BuildInsert(second, width, offset, definition);
    return InsertSplit(first, second, handled);
  }
  // A first operand that leaves one contiguous field free but carries no memory word is split
  // further only if it is itself an or.
  if (width && first->Kind() != go_or) return nullptr;
  return InsertSplit(first, second, handled);
}

GoExprCvm* GoBitfieldImpl::InsertFromAnd(GoExprCvm* value) {
  GoExprCvm* operand = value->Op1();
  const GoBitRecord* record = RecordOf(operand);
  const GoConstCvm* constant = GoConstantOperand(value);
  // Alone, the store of the location's own bits masked is the store as it stands.
  if (pending_.empty() || !constant || !record || !(record->flags & GoBitRecord::kFromMemory) || !OwnBits(*operand) ||
      !SameLocation(*record->source))
    return nullptr;
  // Reached once the ors above have been peeled into pending stores. What is left is the location
  // masked, written as a plain clearing store ahead of them. The constant is cloned because the
  // old store that owns it is deleted below.
  GoExprCvm* masked = maker_.MakeBinary(go_and, LocationLoad(), constant->Clone(maker_));
  GoExprCvm* store = maker_.CloneStore(store_->Type(), store_->Op1()->Clone(maker_), masked, store_);
  delete store_->ReplaceWith(store);
  // FinishInsert places the pending statements after the root of the node it is given, so the new
  // store has to take over before that call.
  store_ = store->AsIndExpr(go_store);
  return FinishInsert(store, GoBitWidthMask(storeWidth_));
}

GoExprCvm* GoBitfieldImpl::InsertSplit(GoExprCvm* first, GoExprCvm* second, uint64_t handled) {
  const GoBitRecord* a = RecordOf(first);
  const GoBitRecord* b = RecordOf(second);
  if (!(flags_ & 1) || !a || !b || !(a->flags & GoBitRecord::kFromMemory) || store_->IsVolatileAccess()) return nullptr;
  const uint64_t all = GoBitWidthMask(storeWidth_);
  // The second operand gets a store for just the bits not yet handled. If it may set 0xF0, the
  // pending store is `w = (w & 0xFFFFFF0F) | second`, and the first operand is rebuilt with 0xF0
  // added to the handled bits.
  const uint64_t mask = b->maybe & ~handled & all;
  // The bits must form one contiguous group. The pending store also evaluates the second operand
  // after the first store has run, so that operand may not read anything the store writes.
  if (!mask || !GoLowMaskWidth(mask >> GoTrailingZeros(mask)) || Interferes(*store_, *second)) return nullptr;
  GoExprCvm* cleared =
      maker_.MakeBinary(go_and, LocationLoad(), maker_.MakeConst(static_cast<int64_t>(~mask & all), store_->Type()));
  AddPending(maker_.MakeBinary(go_or, cleared, second->Clone(maker_)));
  if (AcceptsFieldWrite(*pending_.back()->AsIndExpr(go_store)))
    if (GoExprCvm* done = RecognizeInsert(first, handled | mask)) return done;
  DropPending();
  return nullptr;
}

GoExprCvm* GoBitfieldImpl::BuildInsert(GoExprCvm* second, int32_t width, int32_t offset, GoExprCvm* definition) {
  // A multi-bit field the target does not allow would need its unwritten bits cleared by a
  // store of their own.
  if (!(flags_ & 1) && width > 1) return nullptr;
  // With stores pending, the question is about the one that sets this field alone.
  GoIndExprCvm* probe = nullptr;
  if (!pending_.empty())
    probe = maker_.CloneStore(store_->Type(), store_->Op1()->Clone(maker_),
                              maker_.MakeBinary(go_or, LocationLoad(), second->Clone(maker_)), store_);
  GoIndExprCvm& candidate = probe ? *probe : *store_;
  // The direct field write is preferred, and the insert call is asked for only when it is refused.
  // Up to the return below only the probe was built, so declining leaves the statement as it was.
  const bool write = AcceptsFieldWrite(candidate);
  int32_t number = 0;
  const bool call = !write && target_->InsertIntrinsic(&number, GoCvmAdapter(&candidate), width, offset) && number != 0;
  delete probe;
  if (!write && !call) return nullptr;
  // From here on the statement is altered and no rule may decline any more.
  GoExprCvm* field = second->Detach();
  if (definition) {
    // The temporary that held the location's value is read here instead.
    GoRootCvm* defining = definition->RootOf();
    const GoVar* temporary = InsertionParent(definition)->AsIndExpr(go_store)->Variable();
    ReplaceTemporaryReads(store_, temporary, *definition);
    field = ReplaceTemporaryReads(field, temporary, *definition);
    // The defining statement goes last, since both replacements clone the load it owns. No read of
    // the temporary may remain elsewhere once it is deleted.
    defining->Unlink();
    delete defining;
  }
  const int64_t count = LeftShiftCount(field);
  // The field value has to start at bit 0. At offset 8, `v << 12` becomes `v << 4` and `v << 8`
  // becomes a shift by 0, while `v << 3` or a value that is no constant shift (count -1) is
  // shifted right by 8.
  if (count >= offset) {
    delete field->Op2()->ReplaceWith(maker_.MakeConst(count - offset, field->Op2()->Type()));
  } else if (offset > 0) {
    field = maker_.MakeBinary(go_shr, field, maker_.MakeConst(offset, GoShiftCountType(field->Type())));
  }
  GoExprCvm* holder;
  GoExprCvm* finished;
  if (write) {
    // The address moves from the old store to the new one, so it must be detached before the old
    // store is deleted. The old store still serves as the model for the access made next.
    GoExprCvm* address = store_->Op1()->Detach();
    GoExprCvm* bits = maker_.CreateBitAccess(go_bit_store, store_->Type(), static_cast<uint16_t>(offset),
                                             static_cast<uint16_t>(width), address, field, store_);
    delete store_->ReplaceWith(bits);
    store_ = nullptr;
    holder = finished = bits;
  } else {
    GoExprCvm* insert = MakeFieldCall(store_->Type(), number, store_->Associated(), "(BitFieldInsert)",
                                      {field, LocationLoad()}, width, offset);
    // With a call the store itself stays and writes the whole word the call returns; only its
    // value is exchanged.
    delete store_->Op2()->ReplaceWith(insert);
    // The holder is the argument cell around the field value. Forwarding and simplifying may
    // replace that value, so it is read again from the holder at the end instead of being kept in
    // a pointer.
    holder = InsertionParent(field);
    finished = nullptr;
  }
  ForwardIntoValue(holder->Op2(), *current_);
  SimplifyFieldValue(holder, GoBitWidthMask(width));
  function_.MarkChanged();
  return FinishInsert(finished ? finished : holder->Op2(), GoBitWidthMask(width));
}

GoExprCvm* GoBitfieldImpl::FinishInsert(GoExprCvm* node, uint64_t mask) {
  DemandBits(node, mask);
  GoRootCvm* root = node->RootOf();
  for (GoExprCvm* store : pending_) {
    GoRootCvm* statement = maker_.MakeRootExpr(store);
    // Each statement goes directly after the root, so the store added last runs first: pending
    // stores A, B give the order root, B, A.
    statement->InsertAfter(root);
    inserted_.push_back(statement);
  }
  // The new statements own the stores now. Left in the list, they would be deleted by the cleanup
  // in RewriteStore.
  pending_.clear();
  function_.MarkChanged();
  return node;
}

bool GoBitfieldImpl::Interferes(const GoIndExprCvm& store, const GoExprCvm& expression) const {
  GoDataFlowImpl* flow = function_.DataFlow();
  const uint32_t universe = flow->Universe();
  SmallBitSet read(universe), written(universe);
  GoNodeAccesses(store, *flow, universe, read, written);
  // The stored variable is entered by its own number too, as is the loaded one below, so that two
  // direct accesses to one variable meet in the sets.
  if (store.VariableNumber() >= 0) written.Insert(static_cast<uint32_t>(store.VariableNumber()));
  return GoAnyNode(&expression, [&](const GoExprCvm& node) {
    // A call or inline assembly counts as interfering whatever it touches, and so does an access
    // that is not a plain load.
    if (node.AsCall(go_any_kind) || node.Kind() == go_asm) return true;
    const GoIndExprCvm* access = node.AsIndExpr(go_any_kind);
    if (!access) return false;
    // Two accesses through pointers may meet in memory no variable stands for.
    if (node.Kind() != go_load || (!access->Variable() && !store.Variable())) return true;
    SmallBitSet loadRead(universe), loadWritten(universe);
    GoNodeAccesses(*access, *flow, universe, loadRead, loadWritten);
    if (access->VariableNumber() >= 0) loadRead.Insert(static_cast<uint32_t>(access->VariableNumber()));
    return !loadRead.Disjoint(written);
  });
}

// The load under masks and shifts of the field value, read as its definition's value where
// that may move here: the simplification then sees what the bits are.
void GoBitfieldImpl::ForwardIntoValue(GoExprCvm* value, const GoRootCvm& statement) {
  GoExprCvm* node = value;
  while ((node->Kind() == go_shr || node->Kind() == go_shl || node->Kind() == go_and) && GoConstantOperand(node))
    node = node->Op1();
  GoIndExprCvm* load = node->Kind() == go_load ? node->AsIndExpr(go_load) : nullptr;
  GoExprCvm* definition = load ? FindDefinition(*load, statement) : nullptr;
  // A clone is used, so the defining statement keeps its value for its other readers.
  if (definition) delete load->ReplaceWith(definition->Clone(maker_));
}

GoExprCvm* GoBitfieldImpl::ReplaceTemporaryReads(GoExprCvm* tree, const GoVar* temporary, const GoExprCvm& value) {
  // The loads are collected first and replaced afterwards, because replacing them during the walk
  // would delete nodes it still stands on.
  std::vector<GoIndExprCvm*> reads;
  GoAnyNode(tree, [&](const GoExprCvm& node) {
    const GoIndExprCvm* load = node.Kind() == go_load ? node.AsIndExpr(go_load) : nullptr;
    if (load && load->Variable() == temporary && load->IsWholeVariable()) reads.push_back(const_cast<GoIndExprCvm*>(load));
    return false;
  });
  for (GoIndExprCvm* load : reads) {
    GoExprCvm* copy = value.Clone(maker_);
    // A detached tree that is itself the load has no parent to put the copy into, so the copy is
    // returned as the new tree. Callers passing a value that may be a bare load must use the
    // result.
    if (load == tree) {
      delete load;
      return copy;
    }
    delete load->ReplaceWith(copy);
  }
  return tree;
}

void GoBitfieldImpl::SimplifyFieldValue(GoExprCvm* holder, uint64_t mask) {
  GoPeephole peephole(function_);
  // The operand is fetched anew each round because a simplification may have replaced it. The
  // eighth successful round ends the loop and is reported as capped, even if nothing more could be
  // simplified.
  for (int32_t round = 0; holder->Op2() && peephole.SimplifiesWithValue(holder->Op2(), mask); ++round) {
    if (round + 1 == kStatementRounds) {
      capped_ = true;
      return;
    }
  }
}
