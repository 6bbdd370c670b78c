// The per-node records of one statement: the bits of each integer node that its users demand,
// worked out from the top, and the bits that may be non-zero with the memory bits they carry,
// worked out from the leaves. The walk keeps its own stack: a statement may be deep.
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/bitfield/GoBitMasks.h"
#include "compiler_core/optimizer/bitfield/GoBitOperands.h"
#include "compiler_core/optimizer/bitfield/GoBitfieldImpl.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// An entry comes off the stack twice: first to queue the operands, then, with operandsDone set, to
// compute the node's own record from theirs.
struct PendingDemand {
  GoExprCvm* node;
  uint64_t demand;
  bool operandsDone;
};

// No call or inline assembly, and no read of the variable: the statement may be passed.
bool PlainStatement(GoRootCvm& root, const GoVar& variable) {
  for (GoExprCvm* node = root.FirstLeaf(); node; node = node->PostOrderNext()) {
    if (node->AsCall(go_any_kind) || node->Kind() == go_asm) return false;
    const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    // Any access to the variable other than a go_store counts as a read here, also one that writes
    // only part of it.
    if (access && node->Kind() != go_store && access->Variable() == &variable) return false;
  }
  return true;
}

}  // namespace

// Answers which bits of one operand can affect the demanded bits of the node. `all` is the answer
// wherever the link is not known, since asking for too much only loses a rewrite while asking for
// too little would let needed bits be dropped.
uint64_t GoBitfieldImpl::OperandDemand(const GoExprCvm& node, uint64_t demand, bool second) const {
  const GoExprCvm* operand = second ? node.Op2() : node.Op1();
  PaType* type = operand->Type();
  const uint64_t all = GoBitWidthMask(GoBitWidthOf(type));
  const uint64_t q = demand & all;
  const int32_t kind = node.Kind();
  // Carries and partial products move only upwards: bit 4 of a sum or product depends on bits 0 to
  // 4 of the operands and on none above.
  if ((kind == go_add || kind == go_mul) && GoIsIntegerType(node.Type())) return GoMaskCover(q);
  if (second) {
    if (kind >= go_and && kind <= go_xor_assign) return q;
    const GoIndExprCvm* write = kind == go_bit_store ? const_cast<GoExprCvm&>(node).AsIndExpr(go_bit_store) : nullptr;
    // Only the low AccessSize bits of the value reach the field.
    if (write && write->AccessSize() >= 1 && write->AccessSize() <= 63) return GoBitWidthMask(write->AccessSize());
    return all;
  }
  switch (kind) {
  case go_shr: {
    const int64_t count = GoConstantCount(&node);
    if (count < 0) return all;
    // Bit k of the result is bit k + count of the operand: demand 0x0F with count 4 asks for 0xF0.
    uint64_t result = (q << count) & all;
    const int32_t width = GoBitWidthOf(type);
    // The top count + 1 bits of a signed result are copies of the sign bit. At width 32 and count
    // 4 these are bits 27 to 31, so a demand that is non-zero after a shift right by 27 also asks
    // for bit 31.
    if (node.Type()->IsSigned() && count + 1 <= width && (q >> (width - count - 1)) != 0)
      result |= uint64_t{1} << (width - 1);
    return result;
  }
  case go_shl: {
    const int64_t count = GoConstantCount(&node);
    // The reverse of the right shift: demand 0xF0 with count 4 asks for 0x0F, and demanded bits
    // below the count are zeros that no operand bit supplies.
    return count < 0 ? all : q >> count;
  }
  case go_and:
    // Bits the constant clears do not depend on the operand: demand 0xFF with mask 0x0F asks for
    // 0x0F.
    if (const GoConstCvm* mask = GoConstantOperand(&node)) return q & static_cast<uint64_t>(mask->Value64());
    return q;
  case go_or:
    // Bits the constant sets are 1 whatever the operand holds: demand 0xFF with constant 0x0F asks
    // for 0xF0.
    if (const GoConstCvm* mask = GoConstantOperand(&node)) return q & ~static_cast<uint64_t>(mask->Value64());
    return q;
  case go_complement:
  case go_xor: return q;
  case go_convert: {
    if (!GoIsIntegerType(node.Type())) return all;
    const int32_t from = GoBitWidthOf(type);
    switch (GoTypesCompatible(type, node.Type())) {
    // Bits above the operand's width are copies of its sign bit. From 8 bits, demand 0x100 adds
    // bit 7. The test needs `demand`, as `q` has already lost those high bits.
    case 2: return (demand >> from) != 0 ? q | (uint64_t{1} << (from - 1)) : q;
    case 4: return q & GoBitWidthMask(GoBitWidthOf(node.Type()));
    default: return q;
    }
  }
  case go_sign_extend:
  case go_bit_load: {
    const GoBitCvm& field = *const_cast<GoExprCvm&>(node).AsBit(go_any_kind);
    const int32_t width = field.AccessSize();
    // The field's bits are asked for where they lie in the operand: 3 bits at offset 4 give 0x70.
    return width >= 1 && width <= 63 ? (GoBitWidthMask(width) << field.BitOffset()) & all : all;
  }
  default: return all;
  }
}

void GoBitfieldImpl::DemandBits(GoExprCvm* node, uint64_t demand) {
  std::vector<PendingDemand> stack{{node, demand, false}};
  while (!stack.empty()) {
    PendingDemand next = stack.back();
    stack.pop_back();
    GoExprCvm* current = next.node;
    const bool integer = GoBitWidthOf(current->Type()) != 0;
    if (next.operandsDone) {
      // Both operands have their records by now, which Compute looks up. A node without an integer
      // type of at most 64 bits gets none.
      if (integer) StoreRecord(current, next.demand);
      continue;
    }
    // The node goes back under its operands, so it is popped again only when their whole subtrees
    // are done.
    stack.push_back({current, next.demand, true});
    // The second operand goes below the first, which is then worked out first.
    for (const bool second : {true, false}) {
      GoExprCvm* operand = second ? current->Op2() : current->Op1();
      if (!operand) continue;
      const int32_t width = GoBitWidthOf(operand->Type());
      // Where the node itself has no integer width, nothing is known of how it uses its operands,
      // so an integer operand is demanded in full.
      const uint64_t need = integer && width ? OperandDemand(*current, next.demand, second) : GoBitWidthMask(width);
      stack.push_back({operand, need, false});
    }
  }
}

void GoBitfieldImpl::DemandAllBits(GoExprCvm* node) { DemandBits(node, GoBitWidthMask(GoBitWidthOf(node->Type()))); }

// Records are found by creation number. Null, for a null node or one without a record, means
// nothing is known, and Compute then falls back to its widest answer.
const GoBitRecord* GoBitfieldImpl::RecordOf(const GoExprCvm* node) const {
  auto found = node ? records_.find(node->CreationNumber()) : records_.end();
  return found == records_.end() ? nullptr : &found->second;
}

void GoBitfieldImpl::StoreRecord(GoExprCvm* node, uint64_t demand) {
  // Compute may add records itself, through DemandBits on the definition of a loaded temporary, so
  // this entry is made only after it returns.
  const GoBitRecord record = Compute(*node, demand);
  records_[node->CreationNumber()] = record;
}

// Bit k of the node is bit k + position of `source`, inverted if kInverted is set, and `maybe`
// holds the bits that can be non-zero. A case that returns keeps what it worked out; one that
// breaks ends in the reset at the bottom. The operands' records must exist already.
GoBitRecord GoBitfieldImpl::Compute(const GoExprCvm& node, uint64_t demand) {
  GoBitRecord record;
  const int32_t width = GoBitWidthOf(node.Type());
  const uint64_t all = GoBitWidthMask(width);
  record.demanded = demand & all;
  if (record.demanded == all) record.flags |= GoBitRecord::kAllDemanded;
  const GoBitRecord* first = RecordOf(node.Op1());
  const GoBitRecord* second = RecordOf(node.Op2());
  // Takes over where the bits come from, not which may be non-zero: each case sets `maybe` itself.
  auto take = [&](const GoBitRecord& from) {
    record.source = from.source;
    record.position = from.position;
    record.flags |= from.flags & (GoBitRecord::kFromMemory | GoBitRecord::kInverted);
  };
  record.maybe = all;
  const GoConstCvm* constant = GoConstantOperand(&node);
  switch (node.Kind()) {
  case go_complement:
    if (!first) break;
    take(*first);
    // Toggled, not set, so that a complement of a complement counts as not inverted. `maybe` stays
    // full, as a known 0 becomes a 1.
    record.flags ^= GoBitRecord::kInverted;
    return record;
  case go_shr:
  case go_shl: {
    const int64_t count = GoConstantCount(&node);
    if (!first || count < 0) break;
    take(*first);
    if (node.Kind() == go_shl) {
      record.maybe = (first->maybe << count) & all;
      record.position -= static_cast<int32_t>(count);
    } else {
      record.maybe = (first->maybe & all) >> count;
      // An arithmetic shift copies the sign bit into the bits it frees.
      if (node.Type()->IsSigned() && (first->maybe >> (width - 1)) & 1) record.maybe |= all & ~(all >> count);
      // A load shifted right by 4 has position 4; shifted left by 1 after that it has position 3,
      // so its bit 2 is bit 5 of the load.
      record.position += static_cast<int32_t>(count);
    }
    return record;
  }
  case go_and:
    if (!first) break;
    if (constant) {
      take(*first);
      // The bits that survive the mask keep their place, so source and position still hold.
      record.maybe = first->maybe & static_cast<uint64_t>(constant->Value64()) & all;
      return record;
    }
    if (!second) break;
    // With two variable operands there is no single source to name; only the mark that memory is
    // involved goes on.
    record.maybe = first->maybe & second->maybe;
    record.flags |= (first->flags | second->flags) & GoBitRecord::kFromMemory;
    return record;
  case go_xor:
    if (first && constant) {
      const uint64_t mask = static_cast<uint64_t>(constant->Value64()) & all;
      // The constant acts as a complement when it flips each demanded bit and the operand can be 1
      // in all of them. With demand and mask 0x0F and an operand that may be non-zero in 0xFF, the
      // node is the inverted source. If the operand can only reach 0x07, bit 3 is a fixed 1: no
      // source is kept and `maybe` becomes 0x07 | 0x0F = 0x0F.
      if ((record.demanded & ~mask) == 0 && record.demanded == (first->demanded & first->maybe)) {
        take(*first);
        record.maybe = first->maybe;
        record.flags ^= GoBitRecord::kInverted;
      } else {
        record.maybe = first->maybe | mask;
      }
      return record;
    }
    // A bit of a variable xor can be 1 only where one of the sides can, the same bound as for an
    // or.
    [[fallthrough]];
  case go_or:
    if (!first || !second) break;
    record.maybe = first->maybe | second->maybe;
    record.flags |= (first->flags | second->flags) & GoBitRecord::kFromMemory;
    return record;
  case go_convert: {
    PaType* from = node.Op1()->Type();
    const int32_t fromWidth = GoBitWidthOf(from);
    if (!first || !fromWidth) break;
    const int32_t relation = GoTypesCompatible(from, node.Type());
    if (relation == 1 && !from->IsSigned()) break;
    record.maybe = first->maybe & all & GoBitWidthMask(fromWidth);
    const bool extends = relation == 2;
    // A sign bit that may be set may fill all the new bits: from 8 to 32 bits, 0x80 becomes
    // 0xFFFFFF80.
    if (extends && (first->maybe >> (fromWidth - 1)) & 1) record.maybe |= all & ~GoBitWidthMask(fromWidth);
    // An extension keeps the source only when no demanded bit is known to be zero.
    if (!extends || (record.demanded & ~record.maybe) == 0) take(*first);
    return record;
  }
  case go_const: {
    record.maybe = static_cast<uint64_t>(node.AsConst()->Value64()) & all;
    return record;
  }
  case go_bit_load: {
    const GoBitCvm& field = *const_cast<GoExprCvm&>(node).AsBit(go_any_kind);
    // A signed field spreads its sign over the whole value; an unsigned one of 3 bits leaves only
    // 0x07.
    record.maybe = node.Type()->IsSigned() ? all : GoBitWidthMask(field.AccessSize()) & all;
    return record;
  }
  case go_load: {
    if (GoIsBoolType(node.Type())) break;
    GoIndExprCvm& load = *const_cast<GoExprCvm&>(node).AsIndExpr(go_load);
    // A load is its own source, even when its definition is found below: the definition only
    // narrows `maybe`.
    record.source = &load;
    record.flags |= GoBitRecord::kFromMemory;
    if (!load.Variable() || !current_) return record;
    if (GoExprCvm* value = FindDefinition(load, *current_)) {
      // The definition stands in an earlier statement, so it usually has no record yet. This
      // starts a walk of its own, which can go on through further temporaries.
      if (!RecordOf(value)) DemandBits(value, demand);
      if (const GoBitRecord* defined = RecordOf(value)) record.maybe = defined->maybe & all;
    }
    return record;
  }
  case go_sign_extend:
    // The source is passed on but `maybe` stays full; an inverted operand gives no source at all.
    if (!first || (first->flags & GoBitRecord::kInverted)) break;
    record.source = first->source;
    record.position = first->position;
    return record;
  default: break;
  }
  // For all that was not worked out above: each bit may be set and no source is named, so a
  // rewrite has nothing to rely on.
  record.maybe = all;
  record.source = nullptr;
  record.position = 0;
  record.flags &= GoBitRecord::kAllDemanded;
  return record;
}

// Finds the value that the load reads, provided it could be computed at `statement` instead of
// where it is stored; null otherwise. Compute only looks at the value, while ForwardTemporaries
// moves it, so the answer must hold for a move.
GoExprCvm* GoBitfieldImpl::FindDefinition(const GoIndExprCvm& load, const GoRootCvm& statement) const {
  const GoVar* variable = load.Variable();
  if (!variable || !load.IsWholeVariable() || !variable->IsTemporary() || variable->Symbol() || variable->Number() < 0)
    return nullptr;
  const uint32_t number = static_cast<uint32_t>(variable->Number());
  // A variable still read after the statement needs its store, so its value must stay.
  if (Live().Contains(number)) return nullptr;
  GoBasicBlock* block = statement.Block();
  GoDataFlowImpl* flow = function_.DataFlow();
  if (!block || !flow) return nullptr;
  const uint32_t universe = flow->Universe();
  // Gathers what the passed statements write, to be held against what the value reads.
  SmallBitSet written(universe);
  bool throughPointer = false;
  // Going backwards, the first whole store met is the one that reaches the load.
  for (GoRootCvm* root = block->PrevRoot(&statement); root; root = block->PrevRoot(root)) {
    if (root->Kind() == go_sync) continue;
    // A value computed before a call, a jump or a label may not be computed after it.
    GoIndExprCvm* store = root->Kind() == go_root_expr && root->Op1() && root->Op1()->Kind() == go_store
                              ? root->Op1()->AsIndExpr(go_store)
                              : nullptr;
    if (!store || !PlainStatement(*root, *variable)) return nullptr;
    if (store->Variable() != variable || !store->IsWholeVariable()) {
      // A store to part of the variable means that no single value defines it.
      if (store->Variable() == variable) return nullptr;
      SmallBitSet read(universe), write(universe);
      GoNodeAccesses(*store, *flow, universe, read, write);
      written.UnionWith(write);
      if (!store->Variable() || !store->IsWholeVariable()) {
        // A store that names no whole variable may change more than its own number would tell, so
        // the loads in the value face a further test.
        throughPointer = true;
      } else if (store->VariableNumber() >= 0) {
        written.Insert(static_cast<uint32_t>(store->VariableNumber()));
      }
      continue;
    }
    GoExprCvm* value = store->Op2();
    // The post-order walk of the value ends at the value itself.
    for (GoExprCvm* node = const_cast<GoExprCvm*>(value->FirstLeaf()); node != store; node = node->PostOrderNext()) {
      if (node->AsCall(go_any_kind) || node->Kind() == go_asm) return nullptr;
      GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
      if (!access) continue;
      // Only plain loads of variables move; a call or any other access stays where it is.
      if (node->Kind() != go_load || !access->Variable() || access->IsVolatileAccess()) return nullptr;
      SmallBitSet read(universe), write(universe);
      GoNodeAccesses(*access, *flow, universe, read, write);
      if (access->VariableNumber() >= 0) read.Insert(static_cast<uint32_t>(access->VariableNumber()));
      // In t = a; a = 5; x = t the walk has `a` in `written` when it reaches t = a. Moving the
      // load of `a` down would read 5, so the answer is null.
      if (!read.Disjoint(written)) return nullptr;
      if (throughPointer && access->Variable()->TestFlag()) return nullptr;
    }
    return value;
  }
  // The search ends at the top of the block; a definition in another block is not looked for.
  return nullptr;
}
