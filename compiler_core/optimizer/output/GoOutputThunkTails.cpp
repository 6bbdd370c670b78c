// Thunk calls in tail position: a call jump that holds a thunk call and whose continuation
// reaches the function's leave through gotos and labels only (for a stored result, through a
// return of that stored value) becomes a statement of its own followed by the jump to the end.
#include "compiler_core/optimizer/output/GoOutputPrePasses.h"

#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <map>
#include <vector>

namespace {

size_t UserCount(GoRootCvm* label) {
  size_t count = 0;
  GoLink* head = label->Users();
  for (GoLink* link = head ? head->Next() : nullptr; link && link != head; link = link->Next()) ++count;
  return count;
}

// The roots to destroy, each once, in creation order.
class RootQueue {
public:
  void Add(GoRootCvm* root) { roots_.emplace(root->CreationNumber(), root); }
  void DestroyAll() {
    for (auto& [number, root] : roots_) {
      (void)number;
      root->Unlink();
      if (GoJumpCvm* jump = root->AsJump(go_any_kind)) jump->SetTarget(nullptr);
    }
    for (auto& [number, root] : roots_) delete root;
    roots_.clear();
  }

private:
  std::map<uint64_t, GoRootCvm*> roots_;
};

// Where the continuation after the goto ends: the label directly before the function's leave,
// or null when another root is met first. Labels passed that only this walk uses go, with
// their return and goto.
GoRootCvm* TailLabel(GoRootCvm* label, const GoExprCvm* storedAddress, const GoRootCvm* head, RootQueue& queue) {
  for (int32_t steps = 0; label && label->AsLabel() && steps < 10'000; ++steps) {
    GoRootCvm* next = label->NextOrNull(head);
    GoRootCvm* returned = nullptr;
    if (next && next->Kind() == go_return_value) {
      const GoExprCvm* value = next->Op1();
      if (!storedAddress || !value || value->Kind() != go_load || !value->Op1() || value->Op1()->Compare(storedAddress) != 0)
        return nullptr;
      returned = next;
      next = next->NextOrNull(head);
    }
    if (next && next->Kind() == go_leave) return label;
    if (!next || next->Kind() != go_jump) return nullptr;
    if (UserCount(label) == 1) {
      queue.Add(label);
      if (returned) queue.Add(returned);
      queue.Add(next);
    }
    label = next->AsJump(go_jump)->Target();
  }
  return nullptr;
}

// The former target of the call jump, when nothing uses it any more, and what follows it up to
// the next goto or leave; nothing when a conditional jump or a switch comes first.
void QueueUnusedContinuation(GoRootCvm* label, const GoRootCvm* head, RootQueue& queue) {
  if (!label || !label->AsLabel() || UserCount(label) != 0) return;
  std::vector<GoRootCvm*> roots;
  for (GoRootCvm* root = label; root; root = root->NextOrNull(head)) {
    if (root->Kind() == go_jump_if_true || root->Kind() == go_jump_if_false || root->Kind() == go_switch) return;
    roots.push_back(root);
    if (root->Kind() == go_jump || root->Kind() == go_leave) break;
  }
  for (GoRootCvm* root : roots) queue.Add(root);
}

}  // namespace

void GoOutputThunkTails(GoFunctionImpl& function) {
  GoSimpleMaker& maker = function.SimpleMaker();
  GoCvmList& roots = function.RootList();
  RootQueue queue;
  for (GoRootCvm* root = roots.First(); root; root = root->NextOrNull(roots.First())) {
    GoJumpCvm* callJump = root->AsJump(go_call_with_exit);
    GoExprCvm* value = callJump ? callJump->Op1() : nullptr;
    const GoExprCvm* storedAddress = nullptr;
    if (value && value->Kind() == go_store) {
      storedAddress = value->Op1();
      value = value->Op2();
    }
    if (!value || value->Kind() != go_thunk_call) continue;
    GoRootCvm* after = root->NextOrNull(roots.First());
    GoJumpCvm* exitJump = after ? after->AsJump(go_jump) : nullptr;
    if (!exitJump) continue;
    GoRootCvm* end = TailLabel(exitJump->Target(), storedAddress, roots.First(), queue);
    if (!end) continue;
    GoRootCvm* formerTarget = callJump->Target();
    GoExprCvm* call = value->Detach();
    GoRootCvm* statement = call->Type() && !call->Type()->AsVoid() ? static_cast<GoRootCvm*>(maker.MakeReturnValue(call))
                                                                   : maker.MakeRootExpr(call);
    callJump->ReplaceWith(statement);
    callJump->SetTarget(nullptr);
    delete callJump;
    exitJump->SetTarget(end);
    QueueUnusedContinuation(formerTarget, roots.First(), queue);
    root = statement;
  }
  queue.DestroyAll();
}
