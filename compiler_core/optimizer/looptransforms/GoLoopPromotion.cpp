// Loads read a round ahead when a loop is unrolled by its run-time trip count: the value the
// next round's load would read goes into a temporary at the end of this round (and once in
// front of the loop), and the load reads the temporary. That is the same value only when
// - the load runs in every round: the body is one straight block behind a header that holds
//   only the exit test, and no conditional operator of its statement may skip the load;
// - nothing the body stores reaches the location: every store of the body goes to a local
//   scalar whose address no pointer holds, and the body calls nothing;
// - the address reads no variable the body wrote before the load, so that it has the value
//   it had when the round began.
// The count goes one lower: the last round reads nothing ahead, so no location past the last
// one the loop reads is ever read.
#include "compiler_core/optimizer/looptransforms/GoLoopUnroller.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/entry/GoUnrollController.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAnyNode.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLinearForm.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The most loads one loop reads ahead, whatever the controller allows.
constexpr int32_t kMaxPromotions = 8;

// The variable of a load or store whose address is that variable's own; else null.
const GoVar* PromotionDirectVariable(const GoExprCvm* access) {
  if (!access->Op1() || access->Op1()->Kind() != go_var_addr) return nullptr;
  const GoIndExprCvm* node = access->AsIndExpr(access->Kind());
  return node ? node->Variable() : nullptr;
}

// The statement stores to a local scalar that no pointer can reach, and holds no other
// store, no call and no volatile access; answers its variable, else null.
const GoVar* PromotionPlainStore(const GoRootCvm* statement) {
  const GoExprCvm* store = statement->Op1();
  if (!store || store->Kind() != go_store) return nullptr;
  const bool refused = GoAnyNode(store, [store](const GoExprCvm& node) {
    const int32_t kind = node.Kind();
    if (GoIsCallKind(kind)) return true;
    const GoIndExprCvm* access = node.AsIndExpr(kind);
    if (!access) return false;
    return (kind != go_load && !(kind == go_store && &node == store)) || access->IsVolatileAccess();
  });
  const GoVar* variable = refused ? nullptr : PromotionDirectVariable(store);
  if (!variable || !variable->IsLocal() || variable->UseFlag(true) || !variable->Type()->AsScalar() ||
      variable->Type()->IsVolatile())
    return nullptr;
  return variable;
}

// The address reads only variables directly, none of them written earlier in the round, and
// takes the address of no variable the body stores to.
bool PromotionAddressHolds(const GoExprCvm* address, const std::set<int32_t>& written,
                           const std::set<int32_t>& stored) {
  return !GoAnyNode(address, [&](const GoExprCvm& node) {
    if (node.Kind() == go_load) {
      const GoVar* variable = PromotionDirectVariable(&node);
      return !variable || written.count(variable->Number()) != 0;
    }
    if (node.Kind() != go_var_addr) return false;
    const GoCvm* parent = node.Parent();
    if (parent && parent->Kind() == go_load && parent->Op1() == &node) return false;
    const GoVar* variable = static_cast<const GoVarAddrCvm&>(node).Variable();
    return !variable || stored.count(variable->Number()) != 0;
  });
}

// How many direct loads of the variable the statements hold.
int32_t PromotionReadsOf(const GoVar* variable, const std::vector<GoRootCvm*>& statements) {
  int32_t reads = 0;
  for (const GoRootCvm* statement : statements)
    GoEachNode(statement->Op1(), [&](const GoExprCvm& node) {
      if (node.Kind() == go_load && PromotionDirectVariable(&node) == variable) ++reads;
    });
  return reads;
}

}  // namespace

void GoLoopUnroller::FindPromotions(bool topTested) {
  promotions_.clear();
  // Read ahead in front of the loop, the first location must be one the loop reads: only a
  // top-tested loop known to be entered runs its body at least once there.
  const int32_t limit = std::min(controller_->PromotionLimit(), kMaxPromotions);
  if (limit <= 0 || !topTested || !info_.IsEntered() || blocks_.size() != 2) return;
  GoBasicBlock* header = loop_->Header();
  GoBasicBlock* body = blocks_[0] == header ? blocks_[1] : blocks_[0];
  for (GoRootCvm* root = header->Roots().First(); root; root = header->NextRoot(root)) {
    const int32_t kind = root->Kind();
    if (kind != go_label && kind != go_sync && root != exitTest_ && root != header->LastRoot()) return;
  }
  std::vector<GoRootCvm*> statements;
  for (GoRootCvm* root = body->Roots().First(); root; root = body->NextRoot(root)) {
    const int32_t kind = root->Kind();
    if (kind == go_label || kind == go_sync) continue;
    if (root == backEdge_ && root == body->LastRoot()) continue;
    if (kind != go_root_expr) return;
    statements.push_back(root);
  }
  std::set<int32_t> stored;
  for (GoRootCvm* statement : statements) {
    const GoVar* variable = PromotionPlainStore(statement);
    if (!variable) return;
    stored.insert(variable->Number());
  }

  std::set<int32_t> written;
  for (GoRootCvm* statement : statements) {
    std::vector<GoExprCvm*> loads;
    GoEachNode(statement->Op1()->Op2(), [&](GoExprCvm& node) {
      if (node.Kind() == go_load && !PromotionDirectVariable(&node) && node.Type()->AsScalar()) loads.push_back(&node);
    });
    for (GoExprCvm* load : loads) {
      if (static_cast<int32_t>(promotions_.size()) >= limit) break;
      GoExprCvm* address = load->Op1();
      // An operand of a conditional operator may go unevaluated in a round (the condition,
      // which always runs, is not told apart from the operands it guards).
      if (GoUnderConditional(load) || !PromotionAddressHolds(address, written, stored)) continue;
      GoLinearForm form;
      const bool pointerWalk = address->Kind() == go_load && address->Type()->AsPointer();
      if (!pointerWalk && !info_.CounterFormInRange(address, form)) continue;
      promotions_.push_back(Promotion{load, nullptr, nullptr});
    }
    written.insert(PromotionDirectVariable(statement->Op1())->Number());
  }
  for (Promotion& promotion : promotions_) PairStep(promotion, statements);
}

void GoLoopUnroller::PairStep(Promotion& promotion, const std::vector<GoRootCvm*>& statements) const {
  const GoExprCvm* address = promotion.load->Op1();
  if (address->Kind() != go_load) return;
  const GoVar* pointer = PromotionDirectVariable(address);
  GoRootCvm* step = nullptr;
  for (GoRootCvm* statement : statements) {
    if (PromotionDirectVariable(statement->Op1()) != pointer) continue;
    if (step || !GoUnrollerInductionUpdate(statement->Op1())) return;
    step = statement;
  }
  // Moved ahead, the step would show any other read of the pointer its next round's value:
  // it moves only when the load and the step itself are the pointer's only readers.
  if (step && PromotionReadsOf(pointer, statements) == 2) promotion.step = step;
}

void GoLoopUnroller::PromoteLoads() {
  GoSimpleMaker& maker = function_.SimpleMaker();
  for (Promotion& promotion : promotions_) {
    PaType* type = promotion.load->Type()->Unqualified();
    promotion.temporary = maker.MakeTemporaryAddress(type, 0, 0);
    promotion.load = promotion.load->ReplaceWith(maker.MakeLoad(type, promotion.temporary->Clone(maker), nullptr));
    if (promotion.step) promotion.step->Unlink();
  }
}

void GoLoopUnroller::EmitPromotionCopies(GoRootCvm* before) {
  GoSimpleMaker& maker = function_.SimpleMaker();
  for (const Promotion& promotion : promotions_) {
    PaType* type = promotion.load->Type()->Unqualified();
    GoExprCvm* read = maker.MakeStore(type, promotion.temporary->Clone(maker), promotion.load->Clone(maker), nullptr);
    maker.MakeRootExpr(read)->InsertBefore(before);
    if (promotion.step) maker.MakeRootExpr(promotion.step->Op1()->Clone(maker))->InsertBefore(before);
  }
}
