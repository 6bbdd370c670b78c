// The evaluation-order check of one statement as the IR builder made it. The accesses are
// grouped by address; each access climbs to the nearest node that orders it against the rest
// of the statement (a call, the first operand of a comma, conditional or logical operator, or
// an assignment to the same object whose value holds it), and two accesses that meet at such
// a node without one of them on its later side are unordered.
#include "compiler_core/optimizer/canonical/GoEvaluationOrderWarner.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/reports/GoEvaluationOrder.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Node = const GoExprCvm*;
using NodeList = std::vector<Node>;

// Warns about accesses in one statement whose order is not fixed. StatementCheck groups the
// accesses by address, and CheckGroup compares writes with each other and then reads with writes,
// using the tables Unordered left behind for the writes. Volatile accesses are collected on the
// way and checked together at the end, across addresses. Climb does the basic work, finding the
// node that orders an access and noting what lies on the later side of the operators it passes. A
// separate check at the end merely counts increments and looks for other effects beside them.
bool IsIncrement(int32_t kind) {
  return (kind >= go_post_inc && kind <= go_pre_dec) || (kind >= go_bit_post_inc && kind <= go_bit_pre_dec);
}

bool IsAssignment(int32_t kind) {
  return (kind >= go_add_assign && kind <= go_rem_assign) || kind == go_shr_assign || kind == go_shl_assign ||
         (kind >= go_and_assign && kind <= go_xor_assign) || kind == go_bit_store || kind == go_store ||
         kind == go_addr_add_assign || kind == go_addr_sub_assign ||
         (kind >= go_bit_first_assign && kind <= go_bit_last_assign);
}

bool IsWrite(int32_t kind) { return IsAssignment(kind) || IsIncrement(kind); }
bool IsRead(int32_t kind) { return kind == go_bit_load || kind == go_load; }
// Excludes the plain stores, which do not read the object they write.
bool IsCompound(int32_t kind) { return IsAssignment(kind) && kind != go_bit_store && kind != go_store; }
bool IsOrderingOperator(int32_t kind) {
  return kind == go_sequence || (kind >= go_alternatives && kind <= go_logical_or);
}
bool IsVolatile(Node node) {
  const GoIndExprCvm* access = node ? node->AsIndExpr(go_any_kind) : nullptr;
  return access && access->IsVolatileAccess();
}

// Two accesses of one word whose bit-fields do not overlap.
bool DisjointFields(Node a, Node b) {
  // Fields at offset 0 with size 3 and at offset 3 with size 5 are disjoint, since 0 + 3 <= 3. If
  // either node is no bit-field access the answer is false, so the pair counts as overlapping.
  const GoBitCvm* x = a->AsBit(go_any_kind);
  const GoBitCvm* y = b->AsBit(go_any_kind);
  if (!x || !y || a->Kind() == go_sign_extend || b->Kind() == go_sign_extend) return false;
  return x->BitOffset() + x->AccessSize() <= y->BitOffset() || y->BitOffset() + y->AccessSize() <= x->BitOffset();
}

// Orders addresses by structure and not by pointer, so separate nodes spelling the same address
// fall into one group. Two different expressions that happen to reach the same object stay in
// different groups.
struct StructuralLess {
  bool operator()(Node a, Node b) const { return a->Compare(b) < 0; }
};

// The object an address reaches through its first operands, for the message.
const PaSymbol* SymbolBehind(Node address) {
  for (Node node = address; node; node = node->Op1())
    if (const GoVarAddrCvm* variable = node->AsVarAddr()) return variable->Symbol();
  return nullptr;
}

class StatementCheck {
public:
  explicit StatementCheck(const DiSourceRange& range) : range_(range) {}
  void Run(const GoExprCvm* top);

private:
  // Climbs from `from` for `access`; null at the top of the statement.
  Node Climb(Node from, Node access, Node address, bool stopAtWrite);
  // The nearest ancestor a climb may stop at or record, with the child it is reached from;
  // an operand chain of plain operators is walked once, however many accesses climb it.
  std::pair<Node, Node> Up(Node node);
  // `bitFields` lets accesses without an order pass if their fields are pairwise disjoint.
  bool Sequenced(const NodeList& list, bool bitFields) const;
  bool Lists(Node node, Node member) const {
    auto found = recorded_.find(node);
    return found != recorded_.end() && std::find(found->second.begin(), found->second.end(), member) != found->second.end();
  }
  // Files accesses under their anchors and works the anchors up; the first unordered list.
  const NodeList* Unordered(const NodeList& accesses, Node address, bool bitFields, bool volatileClimb);
  bool CheckGroup(Node address, const NodeList& accesses);
  void CheckVolatiles();
  void Report(void (*report)(const DiSourceRange&, const PaSymbol*), const PaSymbol* symbol) const {
    report(range_, symbol);
  }

  const DiSourceRange& range_;
  // Remembers the answers of Up; it holds because the tree does not change during the check.
  std::unordered_map<Node, std::pair<Node, Node>> up_;
  // For a node, the accesses known to come after it. It grows over the whole statement and is not
  // cleared between groups.
  std::map<Node, NodeList> recorded_;
  // For an anchor, the accesses and lower anchors that meet there; the null key stands for the top
  // of the statement. Unordered refills it on every call.
  std::map<Node, NodeList> filed_;
  // Filled by CheckGroup for each group, so CheckVolatiles has to run after the last of them.
  NodeList volatiles_;
};

bool IsClimbStop(Node node) {
  const int32_t kind = node->Kind();
  // Climb does not return at a volatile load, but it has to see one in order to record it.
  return kind == go_fcall || kind == go_vcall || IsOrderingOperator(kind) || IsAssignment(kind) ||
         (kind == go_load && IsVolatile(node));
}

std::pair<Node, Node> StatementCheck::Up(Node node) {
  NodeList passed;
  std::pair<Node, Node> found{nullptr, nullptr};
  for (Node at = node;;) {
    if (auto known = up_.find(at); known != up_.end()) {
      found = known->second;
      break;
    }
    passed.push_back(at);
    const GoExprCvm* parent = at->Parent() ? at->Parent()->AsExpr(go_any_kind) : nullptr;
    if (!parent || IsClimbStop(parent)) {
      found = {parent, parent ? at : nullptr};
      break;
    }
    at = parent;
  }
  // Every node on the path has the same stop and the same child below it, so one answer serves
  // them all.
  for (Node at : passed) up_[at] = found;
  return found;
}

// Calls end the climb, and so does an ordering operator reached from its first operand. Reached
// from another operand, the operator only records the access as coming later, and the climb goes
// on. With `stopAtWrite` an assignment can end it too: a volatile one if `address` is null,
// otherwise one to the same address whose value holds the access, as the read of x in x = x + 1.
Node StatementCheck::Climb(Node from, Node access, Node address, bool stopAtWrite) {
  for (Node child = from;;) {
    const auto [node, via] = Up(child);
    if (!node) return nullptr;
    const int32_t kind = node->Kind();
    const bool fromFirst = node->Op1() == via;
    if (kind == go_fcall || kind == go_vcall) return node;
    if (IsOrderingOperator(kind)) {
      if (fromFirst) return node;
      recorded_[node].push_back(access);
    }
    if (stopAtWrite && IsAssignment(kind)) {
      if (!address && IsVolatile(node)) return node;
      if (address && !fromFirst && node->Op1()->Compare(address) == 0) return node;
    }
    // A volatile load around a volatile access needs its result first, as when a volatile pointer
    // is read and then followed, so the outer load is noted as the later one.
    if (IsVolatile(access) && kind == go_load && IsVolatile(node)) recorded_[access].push_back(node);
    child = node;
  }
}

bool StatementCheck::Sequenced(const NodeList& list, bool bitFields) const {
  // Repeatedly takes away the one member that comes after all the others. If the list shrinks to
  // one, the order is total; if no single last member exists, those left are unordered among
  // themselves.
  NodeList members = list;
  while (members.size() > 1) {
    NodeList last;
    for (Node candidate : members) {
      bool after = true;
      for (Node other : members)
        if (other != candidate && !Lists(other, candidate)) after = false;
      if (after) last.push_back(candidate);
    }
    if (last.size() != 1) break;
    members.erase(std::find(members.begin(), members.end(), last.front()));
  }
  if (members.size() <= 1) return true;
  if (!bitFields) return false;
  for (size_t i = 0; i < members.size(); ++i)
    for (size_t j = i + 1; j < members.size(); ++j)
      if (!DisjointFields(members[i], members[j])) return false;
  return true;
}

const NodeList* StatementCheck::Unordered(const NodeList& accesses, Node address, bool bitFields, bool volatileClimb) {
  filed_.clear();
  NodeList anchors;
  auto note = [&](Node anchor) {
    if (std::find(anchors.begin(), anchors.end(), anchor) == anchors.end()) anchors.push_back(anchor);
  };
  for (Node access : accesses) {
    Node anchor = volatileClimb ? Climb(access, access, nullptr, true) : Climb(access, access, nullptr, false);
    filed_[anchor].push_back(access);
    note(anchor);
  }
  // The list grows while it is walked, because `note` adds the anchors found higher up, so the
  // loop goes by index.
  for (size_t i = 0; i < anchors.size(); ++i) {
    Node anchor = anchors[i];
    if (!anchor) continue;
    Node found = Climb(anchor, anchor, volatileClimb ? nullptr : address, true);
    // An operator or call is filed higher up in place of the accesses below it. In (a = 1, a = 2)
    // the first store is filed under the comma, and the comma meets the second store at the top,
    // where it is recorded as later, so the two are ordered. An assignment is not filed again,
    // being an access of the list itself.
    if (!IsAssignment(anchor->Kind())) filed_[found].push_back(anchor);
    note(found);
  }
  for (Node anchor : anchors) {
    const NodeList& list = filed_[anchor];
    // The result points into `filed_` and holds until the next call.
    if (list.size() > 1 && !Sequenced(list, bitFields)) return &list;
  }
  return nullptr;
}

bool StatementCheck::CheckGroup(Node address, const NodeList& accesses) {
  NodeList reads;
  NodeList writes;
  for (Node access : accesses) {
    const int32_t kind = access->Kind();
    if (IsWrite(kind))
      writes.push_back(access);
    else if (IsRead(kind))
      reads.push_back(access);
    else
      GoInternalError("Warner::SortInds", "Illegal CVM");
    // Done before the early return below, so that volatile objects which are only read are
    // collected too.
    if (IsVolatile(access)) volatiles_.push_back(access);
  }
  if (writes.empty()) return false;
  const PaSymbol* symbol = SymbolBehind(address);
  // In i++ + i++ both writes meet at the top with neither recorded as later, which is reported.
  // The call must also come before the loop over the reads, which uses the writes it files.
  if (Unordered(writes, address, true, false)) {
    Report(ReportModifiedTwice, symbol);
    return true;
  }
  for (Node read : reads) {
    std::set<Node> passed;
    // Once the climb leaves a node from its earlier side, whatever was recorded on the later side
    // is ordered after the read. In (a, a++) this clears the write when both meet at the top.
    auto pass = [&](Node node) {
      passed.insert(node);
      if (auto found = recorded_.find(node); found != recorded_.end()) passed.insert(found->second.begin(), found->second.end());
    };
    Node from = read;
    for (;;) {
      Node anchor = Climb(from, read, read->Op1(), true);
      while (anchor && anchor->Kind() == go_alternatives) {
        pass(anchor);
        anchor = Climb(anchor, read, read->Op1(), true);
      }
      // The read feeds the value of an assignment to the same address, so it is done before that
      // store and needs no further climb.
      if (anchor && IsAssignment(anchor->Kind())) break;
      for (Node write : filed_[anchor]) {
        // `write` may also be an operator standing for writes below it; in (a++, a) the comma is
        // met at the top and lists the read as later.
        if (passed.count(write) || Lists(write, read) || DisjointFields(read, write)) continue;
        Report(ReportReadAndModified, symbol);
        return true;
      }
      if (!anchor) break;
      pass(anchor);
      from = anchor;
    }
  }
  return false;
}

// The object every access of the list goes through, or none.
const PaSymbol* CommonSymbol(const NodeList& accesses) {
  const PaSymbol* symbol = nullptr;
  for (Node access : accesses) {
    const PaSymbol* own = SymbolBehind(access->Op1());
    // An access without a symbol, or with another one than those before, leaves the message
    // without a name.
    if (!own || (symbol && own != symbol)) return nullptr;
    symbol = own;
  }
  return symbol;
}

void StatementCheck::CheckVolatiles() {
  for (Node access : volatiles_) {
    Node anchor = Climb(access, access, nullptr, true);
    // A volatile compound assignment reads its target itself, and nothing orders that read against
    // a volatile access in its operands.
    if (anchor && IsCompound(anchor->Kind()) && IsVolatile(anchor))
      return Report(ReportVolatileOrder, CommonSymbol({anchor, access}));
  }
  // Bit-fields get no exemption here: two volatile accesses need an order even if their fields are
  // disjoint. At most one such report is made per statement.
  if (const NodeList* list = Unordered(volatiles_, nullptr, false, true)) Report(ReportVolatileOrder, CommonSymbol(*list));
}

void StatementCheck::Run(const GoExprCvm* top) {
  std::map<Node, NodeList, StructuralLess> groups;
  for (Node node = top->FirstLeaf(); node; node = node == top ? nullptr : node->PostOrderNext()) {
    const int32_t kind = node->Kind();
    // Calls and the pure value forms are left out, as they do not access an object through their
    // first operand here.
    if (!node->AsIndExpr(go_any_kind) || node->AsCall(go_any_kind) || kind == go_volatile_use ||
        kind == go_bit_of_value || kind == go_sign_extend)
      continue;
    groups[node->Op1()].push_back(node);
  }
  for (const auto& [address, accesses] : groups) CheckGroup(address, accesses);
  CheckVolatiles();
}

}  // namespace

void GoEvaluationOrderWarner::CheckStatement(const GoRootCvm* root, const DiSourceRange& range) {
  const GoRootExprCvm* holder = root->AsRootExpr(go_any_kind);
  if (!holder || !holder->Expr() || root->AsPhi()) return;
  // A new check per statement keeps the tables, which are keyed by node pointers, from outliving
  // the tree.
  StatementCheck(range).Run(holder->Expr());
}

void GoIncDecSideEffectCheck(const GoRootCvm* root, const DiSourceRange& range, const GoNodeNumberSet& ignored) {
  const int32_t rootKind = root->Kind();
  bool other = (rootKind >= go_jump_if_false && rootKind <= go_switch) || rootKind == go_leave ||
               rootKind == go_return_value;
  int32_t increments = 0;
  const GoRootExprCvm* holder = root->AsRootExpr(go_any_kind);
  if (const GoExprCvm* top = holder ? holder->Expr() : nullptr) {
    for (Node node = top->FirstLeaf(); node; node = node == top ? nullptr : node->PostOrderNext()) {
      const int32_t kind = node->Kind();
      if (IsIncrement(kind)) {
        // An increment in `ignored` counts neither as an increment nor as another effect.
        if (!ignored.count(static_cast<uint32_t>(node->CreationNumber()))) ++increments;
      } else if (node->AsCall(go_any_kind) || IsAssignment(kind)) {
        other = true;
      }
    }
  }
  // i++ alone in a statement passes; a = i++, a return of i++ or two increments in one statement
  // are reported.
  if (increments > 1 || (increments == 1 && other)) ReportIncrementSideEffect(range);
}
