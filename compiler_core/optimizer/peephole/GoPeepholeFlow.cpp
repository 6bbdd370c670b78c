// The flow-sensitive side of the followed variables' facts: on a current data flow, each load
// takes the facts of the definition that reaches it (a store's value, or a merge's join over
// its incoming paths) within the join of all the variable's stores. A merge's facts are the
// least solution over the merges (a loop that leaves the variable alone carries only what
// enters it); a path without a single definition gives nothing.
#include "compiler_core/optimizer/peephole/GoPeepholeImpl.h"
#include "compiler_core/optimizer/peephole/GoPeepholeScan.h"

#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"

#include <unordered_set>
#include <vector>

namespace {

// Nothing known: the facts of a path no single definition reaches.
GoPeepholeInfo FlowTop(uint64_t mask) {
  GoPeepholeInfo top;
  top.possible = mask;
  return top;
}

// No value yet: the start of a merge's solution, which every join leaves behind.
GoPeepholeInfo FlowBottom(uint64_t mask) {
  GoPeepholeInfo bottom;
  bottom.known = mask;
  bottom.possible = 0;
  return bottom;
}

bool FlowIsBottom(const GoPeepholeInfo& facts) { return (facts.known & ~facts.possible) != 0; }

void FlowJoin(GoPeepholeInfo& into, const GoPeepholeInfo& facts) {
  into.known &= facts.known;
  into.possible |= facts.possible;
}

}  // namespace

bool GoPeepholeImpl::FlowAvailable() {
  const GoCtrlFlow* flow = function_.ControlFlow();
  return flow && flow->DominatorTree() && function_.DataFlow() && !function_.DataFlowStale();
}

void GoPeepholeImpl::ScanDefinitions() {
  std::unordered_set<const GoVar*> followed;
  for (const Tracked& entry : tracked_) followed.insert(entry.variable);
  GoDataFlowImpl& flow = *function_.DataFlow();
  scan_ = std::make_unique<GoPeepholeScan>(flow, flow.Universe(), std::move(followed));
  scan_->Scan(function_.ControlFlow()->DominatorTree());
  for (const auto& [serial, load] : scan_->Loads())
    if (load.definition) GoPeepholeScan::CheckDefinition(*load.definition);
  for (const auto& [serial, merge] : scan_->Merges())
    for (const GoRootCvm* definition : merge.incoming)
      if (definition) GoPeepholeScan::CheckDefinition(*definition);
}

bool GoPeepholeImpl::PropagateDefinitions() {
  const auto& merges = scan_->Merges();
  std::vector<const GoPeepholeScan::Merge*> order;
  std::unordered_map<const GoRootCvm*, size_t> index;
  for (const auto& [serial, merge] : merges) {
    index.emplace(merge.phi, order.size());
    order.push_back(&merge);
  }
  std::vector<GoPeepholeInfo> value;
  for (const GoPeepholeScan::Merge* merge : order)
    value.push_back(FlowBottom(GoBitWidthMask(GoPeepholeBits(merge->phi->Variable()->Type()))));
  // What a definition gives the variable; a merge's value so far.
  auto given = [&](const GoRootCvm* definition, const GoVar* variable) -> GoPeepholeInfo {
    const GoPeepholeInfo top = FlowTop(GoBitWidthMask(GoPeepholeBits(variable->Type())));
    if (!definition) return top;
    if (definition->Kind() == go_phi) {
      const auto found = index.find(definition);
      return found == index.end() ? top : value[found->second];
    }
    // A store whose statement may leave by another exit has not happened on that way out.
    const GoExprCvm* expression = definition->Kind() == go_root_expr ? definition->Op1() : nullptr;
    const GoIndExprCvm* store = expression && expression->Kind() == go_store ? expression->AsIndExpr(go_store) : nullptr;
    if (!store || store->Variable() != variable) return top;
    const auto found = storeFacts_.find(store);
    return found == storeFacts_.end() ? top : found->second;
  };

  std::vector<std::vector<size_t>> users(order.size());
  for (size_t j = 0; j < order.size(); ++j)
    for (const GoRootCvm* definition : order[j]->incoming)
      if (const auto found = definition ? index.find(definition) : index.end(); found != index.end())
        users[found->second].push_back(j);
  std::vector<size_t> work;
  std::vector<bool> queued(order.size(), true);
  for (size_t j = order.size(); j-- > 0;) work.push_back(j);
  while (!work.empty()) {
    const size_t j = work.back();
    work.pop_back();
    queued[j] = false;
    GoPeepholeInfo joined = FlowBottom(GoBitWidthMask(GoPeepholeBits(order[j]->phi->Variable()->Type())));
    for (const GoRootCvm* definition : order[j]->incoming) FlowJoin(joined, given(definition, order[j]->phi->Variable()));
    if (joined.known == value[j].known && joined.possible == value[j].possible) continue;
    value[j] = joined;
    for (size_t user : users[j])
      if (!queued[user]) {
        queued[user] = true;
        work.push_back(user);
      }
  }
  // A merge no definition enters (a cycle of merges alone) gives nothing.
  for (size_t j = 0; j < order.size(); ++j)
    if (FlowIsBottom(value[j])) value[j] = FlowTop(value[j].known);

  bool changed = false;
  for (const auto& [serial, load] : scan_->Loads()) {
    GoPeepholeInfo facts = given(load.definition, load.variable);
    const Tracked& entry = tracked_[trackedIndex_.at(load.variable)];
    if (entry.settled) {
      facts.known |= entry.facts.known;
      facts.possible &= entry.facts.possible;
    }
    facts.known &= facts.possible;
    const uint64_t mask = GoBitWidthMask(GoPeepholeBits(load.variable->Type()));
    const auto found = loadFacts_.find(serial);
    if (facts.known == 0 && facts.possible == mask) {
      if (found != loadFacts_.end()) {
        loadFacts_.erase(found);
        changed = true;
      }
      continue;
    }
    if (found != loadFacts_.end() && found->second.known == facts.known && found->second.possible == facts.possible)
      continue;
    loadFacts_[serial] = facts;
    changed = true;
  }
  return changed;
}
