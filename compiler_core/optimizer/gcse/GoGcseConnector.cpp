// The store placement of one group: merging pairs of stores into their common dominator,
// tying loads to the stores that reach them, moving stores out of loops, dropping stores
// that serve too little.
#include "compiler_core/optimizer/gcse/GoGcseConnector.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/entry/GoCseController.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/gcse/GoGcseImpl.h"
#include "compiler_core/optimizer/gcse/GoGcseLoopMarks.h"
#include "compiler_core/optimizer/gcse/GoGcseMergeFilter.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>

namespace {

constexpr uint8_t kSizeGoal = 1;
constexpr uint8_t kWeigh = 2;

GoRootCvm* StatementOf(GoDependentStoreCvm* store) { return store->RootOfOrNull(); }

bool Before(const GoBasicBlock* block, const GoRootCvm* first, const GoRootCvm* second) {
  for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
    if (root == second) return false;
    if (root == first) return true;
  }
  return false;
}

std::vector<GoDependentLoadCvm*> LoadsOf(const GoDependentStoreCvm* store) {
  std::vector<GoDependentLoadCvm*> loads;
  for (GoDependentCvm* load : store->Links()) loads.push_back(static_cast<GoDependentLoadCvm*>(load));
  return loads;
}

}  // namespace

void GoGcseMoveToEnd(GoRootCvm* statement, GoBasicBlock* block, bool forMerge, const char* place) {
  GoRootCvm* closing = block->LastRoot();
  const int32_t kind = closing ? closing->Kind() : -1;
  if (kind != go_jump && kind != go_switch && !(forMerge && kind == go_exception_switch))
    GoInternalError(place, "bad block");
  GoRootCvm* before = closing;
  if (GoRootCvm* previous = block->PrevRoot(closing))
    if (previous->Kind() == go_jump_if_true || (forMerge && previous->Kind() == go_call_with_exit)) before = previous;
  statement->Unlink();
  statement->InsertBefore(before);
}

GoGcseConnector::GoGcseConnector(GoGcseImpl& gcse, GoCseController* controller, bool sizeGoal, bool placementFlags)
    : gcse_(gcse),
      controller_(controller),
      codeMotion_(gcse.Function().Settings().IsEnabled(6)),
      flags_(placementFlags ? uint8_t((sizeGoal ? kSizeGoal : 0) | kWeigh) : 0) {}

void GoGcseConnector::ForgetStore(GoDependentStoreCvm* store) { stores_.Remove(store); }

void GoGcseConnector::ConnectNodes() {
  if (stores_.Empty() && !pending_.empty()) GoInternalError("GoGcseConnector::ConnectNodes", "no stores??");
  if (codeMotion_)
    while (stores_.Size() > 1 && TryHoistingToLCD()) {
    }
  if (stores_.Size() == 1) {
    GoDependentStoreCvm* store = stores_.At(stores_.First());
    stores_.Clear();
    for (auto load = pending_.rbegin(); load != pending_.rend(); ++load) GoTieDependent(*load, store);
    if (TryHoistingInvariant(store, nullptr))
      delete StatementOf(store);
    else
      DropIfUseless(store);
    return;
  }
  // Each block's stores: its own, else those common to all its predecessors as they stand.
  std::map<int32_t, std::vector<GoDependentStoreCvm*>> reaching;
  for (GoDependentStoreCvm* store : stores_.Stores()) reaching[store->BlockNumber()].push_back(store);
  for (GoBasicBlock* block = gcse_.Function().Blocks().First(); block; block = block->NextBlock()) {
    if (reaching.count(block->Number())) continue;
    std::vector<GoDependentStoreCvm*> common;
    bool first = true;
    for (auto it = GoPredecessorIterator::Begin(block); GoBasicBlock* predecessor = it.Current(); it.Next()) {
      auto place = reaching.find(predecessor->Number());
      std::vector<GoDependentStoreCvm*> theirs = place == reaching.end() ? std::vector<GoDependentStoreCvm*>{} : place->second;
      if (first) {
        common = theirs;
        first = false;
        continue;
      }
      std::vector<GoDependentStoreCvm*> kept;
      for (GoDependentStoreCvm* store : common)
        if (std::find(theirs.begin(), theirs.end(), store) != theirs.end()) kept.push_back(store);
      common.swap(kept);
    }
    reaching[block->Number()] = common;
  }
  // A load no store reaches on every path keeps its own value: the stores that reach it on
  // some paths would not count it, and dropping them would leave it reading nothing.
  for (auto load = pending_.rbegin(); load != pending_.rend(); ++load) {
    const std::vector<GoDependentStoreCvm*>& sources = reaching[(*load)->BlockNumber()];
    if (sources.empty()) (*load)->RestoreValue();
    for (GoDependentStoreCvm* store : sources) GoTieDependent(*load, store);
  }
  std::map<int32_t, GoDependentStoreCvm*> moved;
  const std::vector<GoDependentStoreCvm*> stores = stores_.Stores();
  for (auto store = stores.rbegin(); store != stores.rend(); ++store) {
    if (!stores_.Contains(*store)) continue;
    if (TryHoistingInvariant(*store, &moved)) {
      ForgetStore(*store);
      delete StatementOf(*store);
    } else {
      DropIfUseless(*store);
    }
  }
}

void GoGcseConnector::DropIfUseless(GoDependentStoreCvm* store) {
  ForgetStore(store);
  const std::vector<GoDependentLoadCvm*> loads = LoadsOf(store);
  if (loads.size() > 1 || (loads.size() == 1 && loads.front()->Kind() == go_dependent_load_paired)) return;
  if (loads.size() == 1) loads.front()->RemoveDependentLoad(store, true);
  delete StatementOf(store);
}

std::map<int32_t, double> GoGcseConnector::LevelWeights() const {
  struct Entry {
    GoBasicBlock* block = nullptr;
    int32_t count = 0;
    double weight = 0.0;
  };
  auto level = [](const GoBasicBlock* block) {
    const BlockTree* node = GoDominatorNode(block);
    return node ? node->Order() : 0;
  };
  std::map<int32_t, Entry> entries;
  for (GoDependentStoreCvm* store : stores_.Stores()) {
    Entry& entry = entries[level(store->Block())];
    ++entry.count;
    entry.block = store->Block();
  }
  for (auto place = entries.begin(); place != entries.end(); ++place) {
    Entry& entry = place->second;
    const uint64_t successors = std::max<uint64_t>(1, GoBasicBlock::Successors(entry.block));
    entry.weight = entry.weight / double(successors) + entry.count;
    if (std::next(place) == entries.end()) break;
    for (auto it = GoPredecessorIterator::Begin(entry.block); GoBasicBlock* predecessor = it.Current(); it.Next()) {
      if (predecessor == entry.block) continue;
      Entry& above = entries[level(predecessor)];
      above.weight += entry.weight;
      above.block = predecessor;
    }
  }
  std::map<int32_t, double> weights;
  for (const auto& [number, entry] : entries) weights[number] = entry.weight;
  return weights;
}

bool GoGcseConnector::OffStraightPath(GoBasicBlock* m, GoBasicBlock* t, GoBasicBlock* v) {
  if (LabelFlag(m) != LabelFlag(t)) return true;
  const std::vector<GoBasicBlock*> arms = GoGcseSuccessors(v);
  if (arms.size() != 2) return true;
  const size_t limit = size_t(gcse_.Function().ControlFlow()->NextBlockNumber());
  GoBasicBlock* ends[2];
  for (int i = 0; i < 2; ++i) ends[i] = GoGcseArmEnd(arms[size_t(i)], m, t, limit, nullptr);
  return !((ends[0] == m && ends[1] == t) || (ends[0] == t && ends[1] == m));
}

bool GoGcseConnector::TryHoistingToLCD() {
  // Only merges off the straight path read the weights; computing them for every call made
  // long if chains quadratic in their blocks.
  std::optional<std::map<int32_t, double>> weights;
  // Read in place by the list's places: a merge changes the list, and the scan ends with it.
  // A copy per merge made a large group's merges quadratic.
  const GoGcseStoreList& stores = stores_;
  const size_t end = stores.End();
  // The blocks of the stores by place, found when the light scan below asks.
  std::vector<GoBasicBlock*> blocks;
  const auto blockOf = [&](size_t k) {
    if (!blocks[k]) blocks[k] = stores.At(k)->Block();
    return blocks[k];
  };
  // Once the weights are known to stay at 2.0 or below under the speed goal, a pair of blocks
  // neither of which dominates the other merges only as the two arms of one branch: a pair
  // that cannot be those arms is passed over without its common dominator, which keeps a
  // large group where nothing merges from paying that for every pair. After as many such
  // rows as the index costs, an index finds the columns a row must try; it numbers the rows
  // as they stand, `rows` giving each its place.
  bool weighed = false;
  bool light = false;
  const GoGcseMergeFilter* filter = nullptr;
  std::vector<size_t> rows;
  std::vector<GoBasicBlock*> rowBlocks;
  std::unique_ptr<GoGcsePairIndex> index;
  size_t row = 0;
  size_t lightRows = 0;
  for (size_t i = stores.First(); i < end; i = stores.After(i)) {
    if (index) {
      while (rows[row] != i) ++row;
      for (size_t column : index->Columns(row))
        if (Merges(stores.At(i), stores.At(rows[column]), weights)) return true;
      continue;
    }
    for (size_t j = stores.First(); j < end; j = stores.After(j)) {
      if (i == j) continue;
      if (light && filter->Apart(blockOf(i), blockOf(j)) &&
          (LabelFlag(blockOf(i)) != LabelFlag(blockOf(j)) || !filter->MayEndArmsOfOneBranch(blockOf(i), blockOf(j))))
        continue;
      if (Merges(stores.At(i), stores.At(j), weights)) return true;
      if (weights && !weighed) {
        weighed = true;
        light = !(flags_ & kSizeGoal) &&
                std::all_of(weights->begin(), weights->end(), [](const auto& entry) { return entry.second <= 2.0; });
        if (light) {
          filter = &gcse_.MergeFilter();
          blocks.assign(end, nullptr);
        }
      }
    }
    if (light && ++lightRows >= size_t(std::bit_width(stores.Size()))) {
      for (size_t k = stores.First(); k < end; k = stores.After(k)) {
        rows.push_back(k);
        rowBlocks.push_back(blockOf(k));
      }
      index = std::make_unique<GoGcsePairIndex>(*filter, rowBlocks);
    }
  }
  return false;
}

bool GoGcseConnector::Merges(GoDependentStoreCvm* f, GoDependentStoreCvm* g,
                             std::optional<std::map<int32_t, double>>& weights) {
  GoBasicBlock* m = f->Block();
  GoBasicBlock* t = g->Block();
  GoBasicBlock* v = CommonDominator(m, t);
  if (!v) return false;
  const bool offPath = !(flags_ & kSizeGoal) && m != v && t != v && OffStraightPath(m, t, v);
  if (t == v && !(m == v && Before(v, StatementOf(f), StatementOf(g)))) return false;
  if (m != v) {
    if (offPath) {
      const BlockTree* node = GoDominatorNode(v);
      if (!weights) weights = flags_ & kWeigh ? LevelWeights() : std::map<int32_t, double>{};
      auto weight = weights->find(node ? node->Order() : 0);
      if (weight == weights->end() || weight->second <= 2.0) return false;
    }
    if (!CanMove(m, v, f)) return false;
  }
  ForgetStore(g);
  delete StatementOf(g);
  if (m != v) GoGcseMoveToEnd(StatementOf(f), v, true, "TryHoistingToLCD");
  return true;
}

bool GoGcseConnector::TryHoistingInvariant(GoDependentStoreCvm* store, std::map<int32_t, GoDependentStoreCvm*>* moved) {
  bool wasMoved = false;
  if (codeMotion_) {
    const GoCtrlFlow& flow = *gcse_.Function().ControlFlow();
    for (GoDependentLoadCvm* load : LoadsOf(store)) {
      const GoAnnotation* mark = load->Op2() ? load->Op2()->Annotation() : nullptr;
      if (!mark) continue;
      GoBasicBlock* target = flow.Block(flow.MergedInto(GoLoopMarkBlock(*mark)));
      GoBasicBlock* own = store->Block();
      if (!target || target == own || !GoTreeNode::IsAncestorOf(GoDominatorNode(target), GoDominatorNode(own)) ||
          !CanMove(own, target, store))
        continue;
      if (moved && moved->count(target->Number())) {
        GoDependentStoreCvm* kept = (*moved)[target->Number()];
        for (GoDependentLoadCvm* served : LoadsOf(store)) {
          served->RemoveLink(store);
          store->RemoveLink(served);
          GoTieDependent(served, kept);
        }
        return true;
      }
      GoGcseMoveToEnd(StatementOf(store), target, false, "TryHoistingInvariant");
      wasMoved = true;
    }
  }
  if (controller_->RejectStore(*store, LoadsOf(store), wasMoved)) return true;
  if (moved && wasMoved) (*moved)[store->BlockNumber()] = store;
  return false;
}

GoBasicBlock* GoGcseConnector::CommonDominator(GoBasicBlock* a, GoBasicBlock* b) {
  if (a == b) return a;
  BlockTree* common = gcse_.DominatorAncestors().Common(GoDominatorNode(a), GoDominatorNode(b));
  return common ? common->Block() : nullptr;
}
