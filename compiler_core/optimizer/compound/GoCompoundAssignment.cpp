// The statements of each block from the last to the first, blocks from the dominator tree's
// leaves up; in each statement its stores from the innermost out.
#include "compiler_core/optimizer/compound/GoCompoundAssignment.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/entry/GoBitFieldController.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoEffects.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <bit>
#include <memory>
#include <vector>

namespace {

// go_jump_if_false is not among the kinds, so stores under such a jump stay as they are.
bool TakesCompoundStatement(const GoRootCvm& root) {
  const int32_t kind = root.Kind();
  return root.Op1() && (kind == go_jump_if_true || kind == go_switch || kind == go_return_value || kind == go_root_expr);
}

// A node whose second operand carries its value stands for that operand.
const GoExprCvm* Carried(const GoExprCvm* node) {
  return node && node->Kind() == go_dependent_load ? node->Op2() : node;
}

// The caller passes an address that has already been through Carried; only the load's own address
// is unwrapped here.
bool IsLoadOf(const GoExprCvm* node, const GoExprCvm& address) {
  return node && node->Kind() == go_load && node->Op1() && Carried(node->Op1())->Compare(&address) == 0;
}

bool IsCommutative(int32_t kind) {
  return kind == go_add || kind == go_mul || kind == go_and || kind == go_or || kind == go_xor;
}

bool IsNonCommutative(int32_t kind) {
  return kind == go_sub || kind == go_div || kind == go_rem || kind == go_shr || kind == go_shl || kind == go_addr_add;
}

// The load of the address among the operands of the chain of v's kind and type under v, first
// operands first.
GoExprCvm* FindLoad(GoExprCvm& v, const GoExprCvm& address) {
  // Both operands of a node are tried before either is entered, and the second is pushed first so
  // that the first is popped first. In v = (a + x) + b neither operand of v loads x, so a + x is
  // entered and x is found there.
  std::vector<GoExprCvm*> pending{&v};
  while (!pending.empty()) {
    GoExprCvm* node = pending.back();
    pending.pop_back();
    GoExprCvm* operands[] = {node->Op1(), node->Op2()};
    for (GoExprCvm* operand : operands)
      if (IsLoadOf(operand, address)) return operand;
    for (int i = 1; i >= 0; --i)
      if (operands[i] && operands[i]->Kind() == v.Kind() && GoSameType(operands[i]->Type(), v.Type()))
        pending.push_back(operands[i]);
  }
  return nullptr;
}

// v = load op rest, for an operation that is associative and commutative along the chain: the
// load leaves its place (its sibling takes its parent's), and v's old operands join under the
// parent, which becomes v's second operand.
void RotateToFront(GoExprCvm& v, GoExprCvm* load) {
  // For v = (a + x) + b the parent is a + x and the sibling a. Putting a in the parent's place
  // leaves v = a + b; both operands then move under the freed parent, giving v = x + (a + b). No
  // node is made or deleted.
  GoExprCvm* parent = load->Parent()->AsExpr(go_any_kind);
  if (parent == &v) {
    if (v.Op1() != load) v.Op1()->SwapWith(load);
    return;
  }
  GoExprCvm* sibling = parent->Op1() == load ? parent->Op2() : parent->Op1();
  load->Detach();
  parent->ReplaceWith(sibling->Detach());
  GoExprCvm* first = v.Op1()->Detach();
  GoExprCvm* second = v.Op2()->Detach();
  first->PasteInto(parent, 1);
  second->PasteInto(parent, 2);
  load->PasteInto(&v, 1);
  parent->PasteInto(&v, 2);
}

// The bit an or sets or an and clears, when it is exactly one within the type's width.
int32_t SingleBit(const GoExprCvm* operand, PaType* type, bool clears) {
  const GoConstCvm* constant = operand ? operand->AsConst() : nullptr;
  const int32_t width = GoBitsOf(type);
  if (!constant || !constant->IsInteger() || width <= 0 || width > 64) return -1;
  // Width 64 stands apart because shifting a 64-bit value by 64 is undefined. For an 8-bit and
  // with 0xF7 the inverted bits are 0x08, so the answer is bit 3; with 0xF5 they are 0x0A, two
  // bits, and the answer is -1.
  const uint64_t mask = width == 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
  uint64_t bits = static_cast<uint64_t>(constant->Value64()) & mask;
  if (clears) bits = ~bits & mask;
  return std::popcount(bits) == 1 ? std::countr_zero(bits) : -1;
}

// Takes the plain kinds, for CanForm asks before the access exists, and the assigning kinds, for
// BitStoreFor asks afterwards.
int32_t SingleBitOf(const GoExprCvm& operation) {
  const int32_t kind = operation.Kind();
  if (kind != go_and && kind != go_or && kind != go_and_assign && kind != go_or_assign) return -1;
  return SingleBit(operation.Op2(), operation.Type(), kind == go_and || kind == go_and_assign);
}

}  // namespace

GoCompoundAssignment::GoCompoundAssignment(GoFunction& function)
    : target_(*function.TargetControl()), maker_(function.SimpleMaker()) {}

bool GoCompoundAssignment::RunOnFunction(GoFunction& function) {
  const GoCtrlFlow* flow = function.ControlFlow();
  // The constructor dereferences the target control, so this test must come before it.
  if (!flow || !flow->DominatorTree() || !function.TargetControl()) return false;
  GoCompoundAssignment pass(function);
  if (!pass.target_.WantsReadModifyWrite()) return false;
  for (GoBasicBlock* block : flow->DominatorTree()->PostOrderBlocks())
    for (GoRootCvm* root = block->LastRoot(); root; root = block->PrevRoot(root))
      if (TakesCompoundStatement(*root)) pass.RewriteStatement(*root);
  if (pass.changed_) function.MarkChanged();
  return pass.changed_;
}

// Covers the kinds that IsCommutative and IsNonCommutative accept; a kind added to either needs a
// case here, or CanForm runs into the internal error.
int32_t GoCompoundAssignment::AccessKindFor(int32_t operation) {
  switch (operation) {
  case go_add: return go_add_assign;
  case go_sub: return go_sub_assign;
  case go_mul: return go_mul_assign;
  case go_div: return go_div_assign;
  case go_rem: return go_rem_assign;
  case go_shr: return go_shr_assign;
  case go_shl: return go_shl_assign;
  case go_and: return go_and_assign;
  case go_or: return go_or_assign;
  case go_xor: return go_xor_assign;
  case go_addr_add: return go_addr_add_assign;
  default: break;
  }
  GoInternalError("whichOp", "unknown operator");
}

// A true answer means that the location's read is v's first operand and the rest its second, which
// CanForm and RewriteStatement rely on. Asking may itself regroup v, and v stays regrouped even if
// CanForm then refuses the store.
bool GoCompoundAssignment::IsReadModifyWrite(GoIndExprCvm& store) {
  const GoExprCvm* address = Carried(store.Op1());
  GoExprCvm* v = const_cast<GoExprCvm*>(Carried(store.Op2()));
  if (!address || !v || !v->Op1() || !v->Op2()) return false;
  const int32_t kind = v->Kind();
  if (IsCommutative(kind)) {
    // Regrouping floating-point operands can change the rounding.
    if (!GoIsIntegerType(store.Type())) return false;
    if (GoExprCvm* load = FindLoad(*v, *address)) {
      // Nothing in the chain may change places with the location's read.
      if (GoHasEffects(*v, true, load)) return false;
      RotateToFront(*v, load);
      return true;
    }
    return v->Op1()->Kind() == go_dependent_load && IsLoadOf(v->Op1()->Op2(), *address);
  }
  // The load cannot be moved here: x = x - a qualifies, x = a - x does not.
  return IsNonCommutative(kind) && IsLoadOf(v->Op1(), *address);
}

bool GoCompoundAssignment::CanForm(GoIndExprCvm& store) {
  if (store.Kind() != go_store || !IsReadModifyWrite(store)) return false;
  const GoExprCvm* v = Carried(store.Op2());
  // What the access evaluates before it reads the location: nothing in it may observe or
  // change the order of what happens to memory, nor trade places with the location's read.
  if (GoHasEffects(*v->Op2(), true)) return false;
  // The compound access is asked for first. The bit store is the fallback, and only for a store
  // that is a whole expression statement, where no enclosing expression takes its value.
  if (target_.AllowsUpdateAccess(GoKindToCvmOperator(AccessKindFor(v->Kind())), GoCvmAdapter(&store))) return true;
  if (!target_.AllowsUpdateAccess(GoKindToCvmOperator(go_bit_store), GoCvmAdapter(&store))) return false;
  const GoCvm* parent = store.Parent();
  return parent && parent->Kind() == go_root_expr && GoIsIntegerType(v->Type()) && SingleBitOf(*v) >= 0;
}

// Deletes access when it answers with a new node, and otherwise returns access itself; the caller
// puts whichever comes back into the tree.
GoExprCvm* GoCompoundAssignment::BitStoreFor(GoIndExprCvm* access, bool plainStatement) {
  const int32_t bit = plainStatement ? SingleBitOf(*access) : -1;
  if (bit < 0) return access;
  std::unique_ptr<GoBitFieldController> controller(target_.BitFieldController());
  if (!controller && !target_.AllowsUpdateAccess(GoKindToCvmOperator(go_bit_store), GoCvmAdapter(access)))
    return access;
  PaType* type = access->Type();
  // With bit 3, x |= 8 writes 1 and x &= ~8 writes 0.
  GoExprCvm* value = maker_.MakeConst(access->Kind() == go_or_assign ? 1 : 0, type);
  // A controller may still refuse, so access must keep its address and the write gets a clone;
  // without one the choice is already made and the address can move over.
  GoExprCvm* address = controller ? access->Op1()->Clone(maker_) : access->Op1()->Detach();
  GoExprCvm* write = maker_.CreateBitAccess(go_bit_store, type, static_cast<uint16_t>(bit), 1, address, value, access);
  if (controller) {
    controller->Begin();
    controller->SetStore(GoCvmAdapter(access));
    controller->AddStatement(GoCvmAdapter(write));
    if (!controller->Accept()) {
      delete write;
      return access;
    }
  }
  delete access;
  return write;
}

bool GoCompoundAssignment::RewriteStatement(GoRootCvm& statement) {
  // Gathered first because a rewrite deletes nodes the walk would stand on. Post-order puts an
  // inner store ahead of the one around it, so it has been dealt with before the outer store is
  // deleted.
  std::vector<GoIndExprCvm*> stores;
  for (GoExprCvm* node = statement.FirstLeaf(); node; node = node->PostOrderNext())
    if (node->Kind() == go_store) stores.push_back(node->AsIndExpr(go_store));
  bool changed = false;
  for (GoIndExprCvm* store : stores) {
    if (!CanForm(*store)) continue;
    GoExprCvm* v = const_cast<GoExprCvm*>(Carried(store->Op2()));
    const int32_t kind = AccessKindFor(v->Kind());
    // Operand and address are taken out before the store is deleted; the old read of the location
    // stays under v and goes with it, since the new access does that read itself.
    GoExprCvm* operand = v->Op2()->Detach();
    GoExprCvm* address = store->Op1()->Detach();
    GoIndExprCvm* access = maker_.MakeAccessLike(kind, store->Type(), address, operand, store);
    delete store->ReplaceWith(BitStoreFor(access, statement.Kind() == go_root_expr && statement.Op1() == store));
    changed = true;
  }
  changed_ |= changed;
  return changed;
}
