// The start values of induction candidates: an expression computable in front of the loop
// that equals the candidate in the first iteration, with the constant part it holds carried
// beside it, so that candidates differing only by a constant share one variable.
#include "compiler_core/optimizer/inductions/GoInductionElimination.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/canonical/GoCanonicalize.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAnyNode.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoRootStore.h"
#include "compiler_core/optimizer/loops/GoTargetValues.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// Rebuilds a candidate as a tree that can be evaluated in front of the loop, working out its
// constant part and a chain key on the way. BuildStart recurses through the left and right
// children; BuildLinearStart ends the recursion at a counter, and HoistableCopy supplies an
// operand that has no counter form. Keys are interned in stepKeys_, so chains of the same steps
// are the same pointer and compare as such. A null start means that none could be built; key and
// offset may already have changed by then.
[[noreturn]] void StartsIllegal() { FatalGeneralErrorF("Illegal operation in Loop Counter"); }

// The arithmetic type of a value: a pointer's index type, else the type itself.
PaType* StartsArithmetic(PaType* type) { return type->AsPointer() ? type->PointerIndexType() : type; }

// Constants wrap at the width of the value: in a 32-bit type 0x80000000 becomes -2147483648.
int64_t StartsSigned(uint64_t bits, PaType* type) {
  return GoSignedIn(bits, StartsArithmetic(type)->Size());
}

int64_t StartsConstant(const GoExprCvm* constant) {
  return StartsSigned(static_cast<uint64_t>(constant->AsConst()->Value64()), constant->Type());
}

// Null is accepted, so that a failing path can hand over an operand it may not have built.
void StartsPark(GoExprCvm* expression) {
  if (expression) GoDeferDelete(expression);
}

// Strips address additions of the constant 0 for the key of a chain.
const GoExprCvm* StartsWithoutZeroAdds(const GoExprCvm* expression) {
  // Both p + 0 and (p + 0) + 0 come out as p, and so lead to the same key as p itself.
  while (expression->Kind() == go_addr_add && expression->Op2() && expression->Op2()->AsConstValue(0))
    expression = expression->Op1();
  return expression;
}

}  // namespace

// Extends the chain previous by one step and returns the key of the longer chain; a null previous
// begins one. Adding w and then negating gives the steps (go_add, w, null) and (go_negate, 0,
// first key), and the same steps in another candidate find the same pointer.
const uint32_t* GoInductionElimination::InternStep(int32_t kind, uint32_t word, const uint32_t* previous) {
  std::unique_ptr<uint32_t>& key = stepKeys_[{kind, word, previous}];
  // The entry is already in the map when its size is taken, so the first number is 1. The number
  // lives in a heap cell of its own, whose address stays put as the map grows.
  if (!key) key = std::make_unique<uint32_t>(static_cast<uint32_t>(stepKeys_.size()));
  return key.get();
}

uint32_t GoInductionElimination::WordOf(const GoExprCvm* expression) {
  if (const uint32_t word = expression->Attributes()) return word;
  // Without value numbers, equal trees name the same invariant value.
  for (size_t i = 0; i < shapes_.size(); ++i)
    if (shapes_[i]->Compare(expression) == 0) return kShapeWord | static_cast<uint32_t>(i);
  // A clone is kept, so the word outlives the caller's tree. The position in shapes_ is part of
  // the word, so entries must not be removed or reordered while keys are in use.
  shapes_.push_back(expression->Clone(maker_));
  return kShapeWord | static_cast<uint32_t>(shapes_.size() - 1);
}

// Takes over the expression: callers go on with the returned tree, which need not be the one
// passed in.
GoExprCvm* GoInductionElimination::Canonical(GoExprCvm* expression) {
  return canonicalizer_ && expression ? canonicalizer_->Expression(expression) : expression;
}

// Has three outcomes: a tree to put in the load's place, null with failed unset when the load may
// stay as it is, and null with failed set when the value cannot be computed in front of the loop.
GoExprCvm* GoInductionElimination::ResolvedLoad(const GoExprCvm* load, bool& failed) {
  const GoCvm* definition = info_.InvariantLoadSource(load);
  // A definition directly in this loop has not run yet in front of it, so the variable would still
  // hold an older value there; its stored expression has to stand in for the load.
  if (!definition || !InThisLoopDirectly(definition->Block())) return nullptr;
  const GoIndExprCvm* access = load->AsIndExpr(go_load);
  const GoRootCvm* root = const_cast<GoCvm*>(definition)->RootOfOrNull();
  const GoIndExprCvm* store = root ? GoStoreOfRoot(root) : nullptr;
  if (!store || !access || !access->HasVariable() || store->Variable() != access->Variable()) {
    failed = true;
    return nullptr;
  }
  // The stored value may itself load variables set in the loop, so it is resolved in turn: with t
  // = n * 2 and u = t + 4 in the body, a load of u becomes n * 2 + 4.
  GoExprCvm* copy = HoistableCopy(store->Op2());
  if (!copy) {
    failed = true;
    return nullptr;
  }
  if (!GoSameType(copy->Type(), load->Type())) copy = Canonical(maker_.MakeUnary(copy, load->Type(), 0));
  return copy;
}

// Returns a copy of an operand that can be evaluated in front of the loop, owned by the caller, or
// null when there is no operand, it has a counter form, or one of its loads cannot be resolved.
GoExprCvm* GoInductionElimination::HoistableCopy(const GoExprCvm* expression) {
  GoLinearForm form;
  if (!expression || info_.CounterFormInRange(expression, form)) return nullptr;
  GoExprCvm* copy = expression->Clone(maker_);
  bool failed = false;
  // A load that is the whole copy is exchanged by returning the other tree; ReplaceWith below
  // serves the loads inside a larger one.
  if (copy->Kind() == go_load) {
    GoExprCvm* resolved = ResolvedLoad(expression, failed);
    if (failed) {
      StartsPark(copy);
      return nullptr;
    }
    if (!resolved) return copy;
    StartsPark(copy);
    return resolved;
  }
  // The copy's loads pair with the original's, in walk order: the recorded definitions
  // belong to the original's.
  std::vector<const GoExprCvm*> sources;
  GoEachNode(expression, [&](const GoExprCvm& node) {
    if (node.Kind() == go_load) sources.push_back(&node);
  });
  std::vector<GoExprCvm*> loads;
  GoEachNode(copy, [&](GoExprCvm& node) {
    if (node.Kind() == go_load) loads.push_back(&node);
  });
  // Both lists are complete before the first replacement, so loads brought in by a resolved tree,
  // already resolved by the recursion, do not upset the pairing.
  for (size_t i = 0; i < loads.size() && i < sources.size() && !failed; ++i)
    if (GoExprCvm* resolved = ResolvedLoad(sources[i], failed)) StartsPark(loads[i]->ReplaceWith(resolved));
  if (failed) {
    StartsPark(copy);
    return nullptr;
  }
  return copy;
}

// Builds (counter + offset) * factor + extra at the counter's start value, and takes the offset
// through the same steps. With a start of 5, an offset of 1, a factor of 8 and an extra of 16 the
// tree is worth 64 and the offset ends as 24; the remaining 40 is the counter's own part.
GoExprCvm* GoInductionElimination::BuildLinearStart(GoInductionCandidate* candidate, int64_t& offset) {
  GoLinearForm& form = candidate->form;
  GoLoopCounter* counter = form.Counter();
  GoRootCvm* definition = counter->Definition();
  GoExprCvm* start = nullptr;
  if (definition && definition->Kind() != go_phi) {
    const GoIndExprCvm* store = GoStoreOfRoot(definition);
    if (!store) return nullptr;
    // A constant set by the definition is used directly; otherwise the variable is read back after
    // that statement instead of evaluating its right side again.
    if (store->Op2() && store->Op2()->AsConst()) {
      start = store->Op2()->Clone(maker_);
    } else {
      start = maker_.CloneLoad(store->Type(), store->Op1()->Clone(maker_), store);
    }
    if (!start->Type() || !start->Type()->AsScalar()) {
      StartsPark(start);
      return nullptr;
    }
  } else {
    GoVar* variable = counter->Variable();
    if (!variable) return nullptr;
    PaType* type = variable->Type()->Unqualified();
    // The address points into the variable's own memory, which the unqualified type has lost:
    // the default data pointer may be a far one to a variable in the frame.
    PaType* pointer = variable->Type()->PointerTo();
    if (!pointer) return nullptr;
    start = maker_.MakeLoad(type, maker_.MakeVarAddr(variable, pointer), nullptr);
    // BuildStart passes this flag on to the candidates above.
    if (definition && definition->Block() && definition->Block()->Loop() == loop_) candidate->flag = true;
  }
  PaType* type = form.Type() ? form.Type()->Unqualified() : start->Type();
  if (!start->Type()->IsSame(type))
    start = Canonical(maker_.MakeUnary(start, type, 0));
  PaType* arithmetic = StartsArithmetic(type);
  const int32_t addKind = type->AsPointer() ? go_addr_add : go_add;
  if (offset != 0)
    start = Canonical(maker_.MakeBinaryTyped(addKind, type, start, maker_.MakeConst(offset, arithmetic)));
  if (form.HasFactor()) {
    const int64_t factor = StartsSigned(GoLow64(*form.Factor()), type);
    // The offset is scaled along with the tree. If it stayed unscaled, members of one group would
    // be replaced with wrong distances.
    offset = StartsSigned(static_cast<uint64_t>(offset * factor), type);
    start = Canonical(maker_.MakeBinaryTyped(go_mul, type, start, maker_.MakeConst(factor, type)));
  }
  if (const SsValue* extra = form.NonZeroOffset()) {
    const int64_t value = StartsSigned(GoLow64(*extra), type);
    start = Canonical(maker_.MakeBinaryTyped(addKind, type, start, maker_.MakeConst(value, arithmetic)));
    offset = StartsSigned(static_cast<uint64_t>(offset + value), type);
  }
  return start;
}

// A linear child leaves the key alone, since only its offset changes. Null stands for a missing
// child as well as for one without a start; the caller then tries HoistableCopy on that operand.
GoExprCvm* GoInductionElimination::BuildChildStart(GoInductionCandidate* child, const uint32_t*& key,
                                                   int64_t& offset) {
  if (!child) return nullptr;
  GoExprCvm* start = child->form.IsLinear() ? BuildLinearStart(child, offset) : BuildStart(child, key, offset);
  return start;
}

// Handles an invariant left operand beside a varying right one. It takes over right, which ends up
// in the result or is parked.
GoExprCvm* GoInductionElimination::StartWithRightOnly(GoInductionCandidate* candidate, GoExprCvm* right,
                                                      const uint32_t*& key, int64_t& offset, int64_t rightOffset) {
  GoExprCvm* subject = candidate->subject;
  const int32_t kind = subject->Kind();
  GoExprCvm* x = HoistableCopy(subject->Op1());
  if (!x) {
    StartsPark(right);
    return nullptr;
  }
  const GoExprCvm* constant = x->AsConst() ? x : nullptr;
  if (!constant) {
    const GoExprCvm* stripped = x->StripNoOps();
    if ((stripped->Kind() == go_addr_add || stripped->Kind() == go_add) && stripped->Op2() &&
        stripped->Op2()->AsConst()) {
      constant = stripped->Op2();
      // For an operand e + 8 only e goes into the key and the 8 counts as offset, so (e + 8) + i
      // and (e + 16) + i share a key and lie 8 apart.
      const uint32_t word = WordOf(stripped->Op1());
      if (!word) {
        StartsPark(x);
        StartsPark(right);
        return nullptr;
      }
      key = InternStep(kind, word, key);
    }
  }
  const auto fail = [&]() -> GoExprCvm* {
    StartsPark(x);
    StartsPark(right);
    return nullptr;
  };
  // With differing types the constant is not pulled out: it stays inside x, which is keyed as a
  // whole below.
  if (constant && GoSameType(constant->Type(), right->Type())) {
    const int64_t c = StartsConstant(constant);
    switch (kind) {
    case go_add: offset = c + rightOffset; break;
    case go_sub:
      if (!WordOf(x)) return fail();
      // The varying part is now subtracted: 20 - (i + 4) has the offset 16, and the negate step
      // keeps it apart from i + 16, which runs the other way.
      offset = c - rightOffset;
      key = InternStep(go_negate, 0, key);
      break;
    case go_mul: return fail();
    case go_addr_add: offset = c + rightOffset; break;
    default: StartsIllegal();
    }
    return Canonical(maker_.MakeBinaryTyped(kind, subject->Type(), x, right));
  }
  switch (kind) {
  // In n - (i + 4) the offset is -4; the go_sub step in the key records the changed direction.
  case go_sub: rightOffset = -rightOffset; [[fallthrough]];
  case go_add:
  case go_addr_add: {
    if (!WordOf(x)) return fail();
    key = InternStep(kind, WordOf(StartsWithoutZeroAdds(x)), key);
    offset = rightOffset;
    return Canonical(maker_.MakeBinaryTyped(kind, subject->Type(), x, right));
  }
  case go_mul: return fail();
  default: StartsIllegal();
  }
}

// The counterpart for a varying left operand, which also serves unary subjects. It takes over left
// in the same way.
GoExprCvm* GoInductionElimination::StartWithLeftOnly(GoInductionCandidate* candidate, GoExprCvm* left,
                                                     const uint32_t*& key, int64_t& offset, int64_t leftOffset) {
  GoExprCvm* subject = candidate->subject;
  const int32_t kind = subject->Kind();
  GoExprCvm* y = subject->Op2() ? HoistableCopy(subject->Op2()) : nullptr;
  const auto fail = [&]() -> GoExprCvm* {
    StartsPark(y);
    StartsPark(left);
    return nullptr;
  };
  PaType* type = subject->Type();
  if (y && y->AsConst()) {
    const int64_t c = StartsConstant(y);
    switch (kind) {
    case go_add:
    case go_addr_add: offset = c + leftOffset; break;
    case go_sub: offset = leftOffset - c; break;
    case go_mul:
      if (!WordOf(y)) return fail();
      // The offset is scaled like the value, (i + 3) * 4 giving 12, and the factor goes into the
      // key, as i + 12 advances at another rate.
      offset = StartsSigned(static_cast<uint64_t>(leftOffset) * static_cast<uint64_t>(c), type);
      key = InternStep(go_mul, WordOf(y), key);
      break;
    case go_shl:
      // The bound keeps the 64-bit shift below defined. (i + 3) << 2 has the offset 12 too, but a
      // key other than that of the product by 4, since the kind is part of it.
      if (!WordOf(y) || c < 0 || c > 63) return fail();
      offset = StartsSigned(static_cast<uint64_t>(leftOffset) << c, type);
      key = InternStep(go_shl, WordOf(y), key);
      break;
    case go_convert:
      offset = leftOffset;
      StartsPark(y);
      return Canonical(maker_.MakeUnary(left, type, 0));
    default: StartsIllegal();
    }
    return Canonical(maker_.MakeBinaryTyped(kind, type, left, y));
  }
  switch (kind) {
  case go_negate:
    StartsPark(y);
    // -(i + 4) is -i - 4, so the offset changes sign along with the value.
    offset = -leftOffset;
    key = InternStep(go_negate, 0, key);
    return Canonical(maker_.MakeBinaryTyped(go_negate, type, left, nullptr));
  case go_add:
  case go_sub:
  case go_addr_add:
    // Here y is null when the operand could not be copied out of the loop, and then there is no
    // start. Otherwise y goes into the key, and only candidates with the same y can share a
    // variable.
    if (!y || !WordOf(y)) return fail();
    offset = leftOffset;
    key = InternStep(kind, WordOf(y), key);
    return Canonical(maker_.MakeBinaryTyped(kind, type, left, y));
  case go_mul:
    // (left + leftOffset) * y leaves leftOffset * y behind, which is no constant offset.
    if (!y || !WordOf(y) || leftOffset != 0) return fail();
    offset = 0;
    key = InternStep(go_mul, WordOf(y), key);
    return Canonical(maker_.MakeBinaryTyped(go_mul, type, left, y));
  case go_convert:
    StartsPark(y);
    offset = leftOffset;
    return maker_.MakeUnary(left, type, 0);
  // A shift by a run-time amount ends here without a start, as its offset would be no constant.
  default: return fail();
  }
}

// Combines the children's starts by the subject's own operation. The key runs through the left
// child first and then the right, so it depends on that order.
GoExprCvm* GoInductionElimination::BuildStart(GoInductionCandidate* candidate, const uint32_t*& key,
                                              int64_t& offset) {
  int64_t leftOffset = offset;
  int64_t rightOffset = offset;
  GoExprCvm* left = BuildChildStart(candidate->left, key, leftOffset);
  GoExprCvm* right = BuildChildStart(candidate->right, key, rightOffset);
  // Done ahead of the returns below, so the flag reaches this candidate whichever way its start is
  // built.
  for (const GoInductionCandidate* child : {candidate->left, candidate->right})
    if (child && child->flag) candidate->flag = true;
  if (right && left && left->AsConstValue(0)) {
    StartsPark(left);
    left = nullptr;
  }
  if (!left && !right) return nullptr;
  if (!left) return StartWithRightOnly(candidate, right, key, offset, rightOffset);
  if (!right) return StartWithLeftOnly(candidate, left, key, offset, leftOffset);
  const int32_t kind = candidate->subject->Kind();
  // (i + 4) + (j + 1) has the offset 5 and (i + 4) - (j + 1) the offset 3; both constants are
  // already inside the child trees, so nothing is added to the result.
  if (kind == go_add || kind == go_addr_add) offset = leftOffset + rightOffset;
  if (kind == go_sub) offset = leftOffset - rightOffset;
  return Canonical(maker_.MakeBinaryTyped(kind, candidate->subject->Type(), left, right));
}
