// The webs of variable shattering: made at definitions, joined at uses, and at the end given
// their variables, the first web of each variable (or the one its entry value lives in)
// keeping the old one.
#include "compiler_core/optimizer/shattering/GoVariableShattering.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

GoVariableShattering::Point GoVariableShattering::Point::Of(GoCvm* node) { return {node->CreationNumber(), node}; }

// Its key lies above every creation number.
GoVariableShattering::Point GoVariableShattering::Point::DeadMerge(const GoBasicBlock& block) {
  return {(uint64_t(1) << 63) | static_cast<uint64_t>(block.Number()), nullptr};
}

size_t GoVariableShattering::WebOf(Point point, uint32_t variable) {
  const auto key = std::make_pair(point.key, variable);
  if (const auto found = webOf_.find(key); found != webOf_.end()) return LiveWeb(found->second);
  webs_.push_back(Web{variable, {}});
  if (point.node) webs_.back().nodes.emplace(point.key, point.node);
  webOf_.emplace(key, webs_.size() - 1);
  return webs_.size() - 1;
}

size_t GoVariableShattering::LiveWeb(size_t web) {
  size_t live = web;
  while (!webs_[live].alive) live = webs_[live].mergedInto;
  while (web != live) {
    const size_t next = webs_[web].mergedInto;
    webs_[web].mergedInto = live;
    web = next;
  }
  return live;
}

// The smaller node set moves and no node is renumbered: a long if chain merges one growing
// web again and again, which copying it each time made quadratic.
void GoVariableShattering::MergeWebs(size_t into, size_t from) {
  Web& target = webs_[into];
  Web& source = webs_[from];
  target.keep = target.keep || source.keep;
  if (source.nodes.size() > target.nodes.size()) target.nodes.swap(source.nodes);
  target.nodes.merge(source.nodes);
  source.nodes.clear();
  source.alive = false;
  source.mergedInto = into;
}

void GoVariableShattering::NoteDefinition(Point point, uint32_t variable, Definitions& current) {
  if (variable >= count_) return;
  changes_.push_back(Change{variable, current.points[variable], lastChange_[variable]});
  lastChange_[variable] = changes_.size() - 1;
  current.points[variable] = point;
  current.defined.Insert(variable);
  const size_t web = WebOf(point, variable);
  if (point.node && point.node->Kind() == go_enter) webs_[web].keep = true;
}

void GoVariableShattering::NoteUse(Point point, uint32_t variable, Definitions& current) {
  if (variable >= count_ || current.points[variable].Empty()) return;
  const size_t web = WebOf(current.points[variable], variable);
  const auto key = std::make_pair(point.key, variable);
  const auto found = webOf_.find(key);
  if (found == webOf_.end()) {
    if (point.node) webs_[web].nodes.emplace(point.key, point.node);
    webOf_.emplace(key, web);
  } else if (const size_t other = LiveWeb(found->second); other != web) {
    MergeWebs(web, other);
  }
}

void GoVariableShattering::AssignVariables() {
  GoVarTab& table = function_.VarTab();
  SmallBitSet taken(count_ + 1);
  for (const Web& web : webs_)
    if (web.alive && web.keep) taken.Insert(web.variable);
  bool changed = false;
  for (Web& web : webs_) {
    if (!web.alive || web.keep || partial_.Contains(web.variable)) continue;
    if (!taken.Contains(web.variable)) {
      taken.Insert(web.variable);
      continue;
    }
    GoVar& from = *table.At(static_cast<int32_t>(web.variable));
    GoVar& to = from.Symbol() ? *table.CloneVariable(from) : *table.NewTemporary(from.Type());
    for (const auto& [number, node] : web.nodes)
      if (node->Kind() != go_phi && node->Kind() != go_enter && ReplaceAccesses(node, from, to) > 0) changed = true;
  }
  if (changed) function_.MarkChanged();
}

// Puts `to` in place of `from` in the access the node is (or holds at a constant offset 0).
int32_t GoVariableShattering::ReplaceAccesses(GoCvm* node, GoVar& from, GoVar& to) {
  const std::unique_ptr<GoExchangeMaker> maker = GoExchangeMaker::New(&function_, &from, &to);
  int32_t replaced = 0;
  std::vector<GoExprCvm*> work;
  if (GoExprCvm* expression = node->AsExpr(go_any_kind)) work.push_back(expression);
  while (!work.empty()) {
    GoExprCvm* current = work.back();
    work.pop_back();
    const GoIndExprCvm* access = current->AsIndExpr(go_any_kind);
    if (access && !access->AsCall(go_any_kind) && access->Variable() == &from && access->HasOffset() &&
        access->Offset() == 0) {
      discarded_.push_back(current->ReplaceWith(current->Clone(*maker)));
      ++replaced;
      continue;
    }
    // The second operand first, then the first.
    if (current->Op1()) work.push_back(current->Op1());
    if (current->Op2()) work.push_back(current->Op2());
  }
  return replaced;
}
