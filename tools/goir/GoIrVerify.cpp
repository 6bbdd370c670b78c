// The IR verifier.
#include "tools/goir/GoIrVerify.h"

#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/ir/GoTreeDepth.h"
#include "tools/goir/GoIrKinds.h"
#include "tools/goir/GoIrSizeCheck.h"

#include <set>
#include <string>

namespace {

std::string NodeName(const GoCvm* node) {
  // The creation number tells apart nodes of the same kind in the findings.
  return std::string(GoIrKindName(node->Kind())) + " node " + std::to_string(node->CreationNumber());
}

// Works in two phases: the constructor gathers the function's statements, then Run checks them.
// The split is needed because a jump may go forward, and its target must already be known when the
// link is checked. A finding does not stop the work, so one run can report several.
class Verifier {
public:
  explicit Verifier(const GoFunction& function) {
    // A function is read either as one list of roots or as blocks. When the list has any root, the
    // blocks are not looked at.
    if (!function.RootList().IsEmpty()) {
      Collect(function.RootList().First(), nullptr);
    } else {
      for (const GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
        if (block->Roots().First()) Collect(block->Roots().First(), block);
    }
  }

  void Run(const GoFunction& function) {
    if (function.RootList().IsEmpty() && function.ControlFlow()) Shapes(*function.ControlFlow());
    for (const GoRootCvm* root : roots_) Root(root);
    // There is one head for a root list, or one for each block that has statements, so the size
    // check sees each ring once.
    for (const GoRootCvm* head : heads_)
      for (const std::string& finding : GoIrSizeCheck(head)) Note(finding);
  }

  std::vector<std::string> findings;

private:
  void Note(std::string finding) { findings.push_back(std::move(finding)); }

  void Collect(const GoRootCvm* head, const GoBasicBlock* block) {
    heads_.push_back(head);
    const GoRootCvm* root = head;
    // The roots form a ring, so the walk ends on coming back to `head`. The cap ends it when a
    // broken link leads into a loop that misses `head`; it counts the roots gathered so far from
    // all blocks, not just this ring.
    do {
      roots_.push_back(root);
      inFunction_.insert(root);
      if (block && root->Block() != block)
        Note(NodeName(root) + " is in block " + std::to_string(block->Number()) + " but names another block");
      if (root->Next()->Prev() != root) Note(NodeName(root) + " has a broken statement link");
      root = root->Next();
    } while (root != head && roots_.size() < 10'000'000);
  }

  // Every block: its label (the entry block its enter statement) first, then plain
  // statements, at most one conditional jump or call-jump, which a jump must follow, and one
  // closing transfer; the exit block last, its label and a leave of kind 0.
  void Shapes(const GoCtrlFlow& flow) {
    const GoBasicBlock* last = nullptr;
    for (const GoBasicBlock* block = flow.FirstBlock(); block; block = block->NextBlock()) {
      last = block;
      const std::string name = "block " + std::to_string(block->Number());
      const GoRootCvm* first = block->Roots().First();
      if (!first) {
        Note(name + " is empty");
        continue;
      }
      const int32_t opening = block == flow.FirstBlock() ? go_enter : go_label;
      if (first->Kind() != opening) Note(name + " starts with " + NodeName(first));
      const GoRootCvm* closing = block->LastRoot();
      if (!IsTransfer(closing->Kind())) Note(name + " ends with " + NodeName(closing) + ", no transfer");
      // The first and the closing root were judged above, so only those between them are visited.
      for (const GoRootCvm* root = block->NextRoot(first); root && root != closing; root = block->NextRoot(root)) {
        const bool branch = root->Kind() == go_jump_if_true || root->Kind() == go_jump_if_false ||
                            root->Kind() == go_call_with_exit;
        // A branch is accepted only directly before a closing jump. In "jumpt L1, jumpt L2, jump
        // L3" the second passes and the first is reported, because the root after it is not the
        // closing one.
        if (branch && block->NextRoot(root) == closing && closing->Kind() == go_jump) continue;
        if (branch || IsTransfer(root->Kind()) || root->Kind() == go_label || root->Kind() == go_enter)
          Note(name + " holds " + NodeName(root) + " inside");
      }
    }
    const GoBasicBlock* exit = flow.ExitBlock();
    if (last != exit) Note("the exit block is not the last block");
    const GoRootCvm* leave = exit ? exit->LastRoot() : nullptr;
    // The root after the label must also be the block's last, so exactly two roots pass. With only
    // a label, the root after it is null while the last root is the label itself, and the finding
    // is made.
    if (!exit || !exit->Roots().First()->AsLabel() || exit->NextRoot(exit->Roots().First()) != leave ||
        !leave->AsLeave(0))
      Note("the exit block is not its label and a leave of kind 0");
  }

  // Conditional jumps and calls with an exit are not transfers, since control can also pass on to
  // the jump behind them. A block that ends with one is therefore reported.
  static bool IsTransfer(int32_t kind) {
    return kind == go_jump || kind == go_switch || kind == go_leave || kind == go_exception_switch;
  }

  // A link a node holds: in its target's ring, with that node as its user.
  void Link(const GoUseDef& link, const GoCvm* holder, const char* what) {
    if (link.User() != holder) Note(std::string(what) + " of " + NodeName(holder) + " names another user");
    const GoRootCvm* target = link.Target();
    // A link without a target passes once its user is right.
    if (!target) return;
    // Targets inside a statement expression are known from Expr, which enters that expression's
    // roots before checking them.
    if (!inFunction_.count(target) && !inStatements_.count(target))
      Note(std::string(what) + " of " + NodeName(holder) + " reaches " + NodeName(target) +
           ", which is not among the function's statements");
    GoLink* ring = const_cast<GoRootCvm*>(target)->Users();
    if (!ring) {
      Note(std::string(what) + " of " + NodeName(holder) + " targets " + NodeName(target) + ", which has no users");
      return;
    }
    // Users() gives the head of the ring, which is not compared as a use. The search is by
    // address: an equal link elsewhere in memory does not count as this one.
    for (const GoLink* at = ring->Next(); at != ring; at = at->Next())
      if (at == &link) return;
    Note(std::string(what) + " of " + NodeName(holder) + " is not in the ring of its label " + NodeName(target));
  }

  // Checks the opposite direction to Link: every use in the ring must have a user and lead back to
  // this root. A root without a ring passes, and so does an empty one. The cast relies on each
  // entry after the head being a GoUseDef.
  void Ring(const GoRootCvm* root) {
    GoLink* ring = const_cast<GoRootCvm*>(root)->Users();
    if (!ring) return;
    size_t count = 0;
    for (const GoLink* at = ring->Next(); at != ring && count < 10'000'000; at = at->Next(), ++count) {
      const auto* use = static_cast<const GoUseDef*>(at);
      if (!use->User()) Note("the ring of " + NodeName(root) + " holds a link without user");
      else if (use->Target() != root) Note("the ring of " + NodeName(root) + " holds a link of another target");
    }
  }

  void Root(const GoRootCvm* root) {
    Ring(root);
    // The tests are not exclusive: a conditional jump has both a link and an expression, and both
    // are checked.
    if (const GoJumpCvm* jump = root->AsJump(go_any_kind)) Link(jump->TargetLink(), root, "the jump link");
    if (const GoSwitchCvm* choice = root->AsSwitch()) {
      const GoSwitchTable* table = choice->Table();
      Link(table->DefaultLink(), root, "the default link");
      for (const auto& c : table->Cases()) Link(c->TargetLink(), root, "a case link");
    }
    if (const GoExceptionSwitchCvm* dispatch = root->AsExceptionSwitch()) {
      Link(dispatch->DefaultLink(), root, "the default link");
      for (const auto& handler : dispatch->Handlers()) Link(*handler.target, root, "a handler link");
    }
    if (const GoLeaveCvm* leave = root->AsLeave(go_any_leave))
      for (const auto& [exit, link] : leave->Exits()) Link(*link, root, "an exit link");
    if (const GoRootExprCvm* holder = root->AsRootExpr(go_any_kind); holder && holder->Expr())
      Expr(holder->Expr(), root);
  }

  // Walks an expression tree and calls Root for the statements inside it, which call back here.
  // The guard tracks this nesting. `parent` is the node the walk came from: the statement for a
  // top expression, the enclosing expression for an operand.
  void Expr(const GoExprCvm* expr, const GoCvm* parent) {
    GoDepthGuard guard("GoIrVerify");
    if (expr->Parent() != parent)
      Note(NodeName(expr) + " under " + NodeName(parent) + " names " +
           (expr->Parent() ? NodeName(expr->Parent()) : std::string("no parent")) + " as its parent");
    if (const GoStmtExprCvm* statements = expr->AsStmtExpr(); statements && statements->Statement()) {
      const GoRootCvm* head = statements->Statement();
      const GoRootCvm* root = head;
      do {
        // All the roots are entered before any is checked. In "{jump L1; ...; label L1}" the jump
        // would otherwise be reported, because its label comes later.
        inStatements_.insert(root);
        root = root->Next();
      } while (root != head);
      root = head;
      do {
        Root(root);
        root = root->Next();
      } while (root != head);
    }
    // The holder of a landing link is the call expression, not the statement around it, so `expr`
    // is the user to expect.
    if (const GoCallCvm* call = expr->AsCall(go_any_kind); call && call->LinkedRoot())
      Link(call->RootLink(), expr, "the landing link");
    if (expr->Op1()) Expr(expr->Op1(), expr);
    if (expr->Op2()) Expr(expr->Op2(), expr);
  }

  std::vector<const GoRootCvm*> heads_;
  std::vector<const GoRootCvm*> roots_;
  std::set<const GoRootCvm*> inFunction_;
  std::set<const GoRootCvm*> inStatements_;
};

}  // namespace

std::vector<std::string> GoIrVerify(const GoFunction& function) {
  Verifier verifier(function);
  verifier.Run(function);
  // `findings` is a member, which a return does not move by itself, hence the explicit move. An
  // empty result means that no check found anything to report.
  return std::move(verifier.findings);
}
