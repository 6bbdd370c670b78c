// Sync-node housekeeping for the rewrite passes: the predecessor blocks of a block, dropping
// the syncs of inlined calls from a block, merging the syncs of joined roots into the run
// that precedes them, merging the markers a pass looked past, and pruning the exits of a leave that no predecessor can take.
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSyncMerging.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

std::vector<GoBasicBlock*> GoPredecessorBlocks(const GoBasicBlock* block) {
  std::vector<GoBasicBlock*> predecessors;
  GoPredecessorIterator from;
  for (from.Start(block); from.Current(); from.Next())
    if (std::find(predecessors.begin(), predecessors.end(), from.Current()) == predecessors.end())
      predecessors.push_back(from.Current());
  return predecessors;
}

namespace {

bool IsInlineSync(const GoRootCvm* root) {
  const GoSyncCvm* sync = root->AsSync();
  return sync && (sync->AsSyncInlineCall() || (sync->Step() && sync->Step()->IsContinuation()));
}

// The sync that stands for `sync` when looking back: a continuation counts as its owner.
GoSyncCvm* Standing(GoSyncCvm* sync) {
  const bool continuation = sync->Step() && sync->Step()->IsContinuation();
  return continuation && sync->InlineOwner() ? sync->InlineOwner() : sync;
}

// The first sync on every path back from `from` (not included), or null when there is none
// or the paths disagree. Each block is visited once.
GoSyncCvm* PredecessorSync(GoRootCvm* from) {
  GoSyncCvm* answer = nullptr;
  bool disagree = false;
  std::set<const GoBasicBlock*> visited;  // asked only, never walked
  std::vector<std::pair<GoRootCvm*, GoBasicBlock*>> paths;
  auto pushPredecessors = [&](const GoBasicBlock* block) {
    for (GoBasicBlock* p : GoPredecessorBlocks(block))
      if (visited.insert(p).second && p->Roots().First()) paths.emplace_back(p->Roots().First()->Prev(), p);
  };
  GoBasicBlock* home = from->Block();
  visited.insert(home);
  if (home && home->Roots().First() == from)
    pushPredecessors(home);
  else if (from->Prev() != from)
    paths.emplace_back(from->Prev(), home);
  while (!paths.empty()) {
    auto [root, block] = paths.back();
    paths.pop_back();
    for (;;) {
      if (GoSyncCvm* sync = root->AsSync()) {
        GoSyncCvm* standing = Standing(sync);
        if (answer && answer != standing) disagree = true;
        answer = standing;
        break;
      }
      // A block's path goes on in its predecessors; outside blocks it ends at the list's end.
      if (block ? root == block->Roots().First() : root->Prev() == from) {
        if (block) pushPredecessors(block);
        break;
      }
      root = root->Prev();
    }
  }
  return disagree ? nullptr : answer;
}

// The syncs of the run directly before `first`, and the root before that run.
struct KeptRun {
  std::set<const GoRootCvm*> syncs;  // asked only, never walked
  GoRootCvm* stop;
};

KeptRun RunBefore(GoRootCvm* first) {
  KeptRun run{{}, first->Prev()};
  while (run.stop != first && run.stop->AsSync()) {
    run.syncs.insert(run.stop);
    run.stop = run.stop->Prev();
  }
  return run;
}

// The first root, scanning back from the root after `last` to `stop` (not included), that
// `wanted` accepts and the kept run does not hold.
template <typename Wanted>
GoRootCvm* ScanBack(GoRootCvm* last, const KeptRun& run, Wanted wanted) {
  // The root after the last block's last root is the block's first again: start at the last.
  const GoBasicBlock* block = last->Block();
  GoRootCvm* start = block && last->Next() == block->Roots().First() ? last : last->Next();
  for (GoRootCvm* root = start; root != run.stop; root = root->Prev())
    if (!run.syncs.count(root) && wanted(root)) return root;
  return nullptr;
}

}  // namespace

void RemoveInlineSyncs(GoBasicBlock* block) {
  // Deleting one sync may take others with it, so each search starts over.
  for (;;) {
    GoRootCvm* doomed = nullptr;
    for (GoCvmIterator it = block->Roots().Begin(); it.Current() && !doomed; it = block->Roots().IteratorNext(it))
      if (IsInlineSync(it.Current())) doomed = it.Current();
    if (!doomed) return;
    delete doomed;
  }
}

void MergeSyncs(GoRootCvm* first, GoRootCvm* last) {
  if (first == last) return;
  const KeptRun run = RunBefore(first);
  while (GoRootCvm* doomed = ScanBack(last, run, IsInlineSync)) delete doomed;
  while (GoRootCvm* found = ScanBack(last, run, [](const GoRootCvm* r) { return r->AsSync() != nullptr; })) {
    GoSyncCvm* x = found->AsSync();
    GoSyncCvm* y = PredecessorSync(x);
    while (y && y->Step() && y->Step()->IsContinuation()) {
      GoSyncCvm* owner = y->InlineOwner();
      GoSyncCvm* earlier = owner ? PredecessorSync(owner) : nullptr;
      delete y;
      y = earlier;
    }
    if (!y) return;
    if (y->AsSyncInlineCall()) {
      delete y;
      continue;
    }
    y->SetStep(DiCompoundStatement::MakeCompound(y->Step(), x->Step()));
    delete x;
  }
}

namespace {

// A marker of the routine's own code: neither an inlined call's nor a continuation.
GoSyncCvm* PlainMarker(GoRootCvm* root) {
  GoSyncCvm* sync = root->AsSync();
  if (!sync || sync->AsSyncInlineCall() || sync->InlineOwner() || !sync->Step()) return nullptr;
  return sync->Step()->IsContinuation() ? nullptr : sync;
}

}  // namespace

void MergeSkippedSyncs(const std::vector<GoRootCvm*>& markers) {
  if (markers.empty()) return;
  GoSyncCvm* kept = PlainMarker(markers.back());
  if (!kept) return;
  for (size_t i = markers.size() - 1; i-- > 0;) {
    GoSyncCvm* merged = PlainMarker(markers[i]);
    if (!merged) return;
    kept->SetStep(DiCompoundStatement::MakeCompound(kept->Step(), merged->Step()));
    delete merged;
  }
}

void GoLeaveCvm::PruneExits() {
  std::set<uint8_t> arriving;
  for (GoBasicBlock* predecessor : GoPredecessorBlocks(Block())) {
    GoRootCvm* first = predecessor->Roots().First();
    const GoLeaveCvm* leave = first ? first->Prev()->AsLeave(go_any_leave) : nullptr;
    if (!leave)
      arriving.insert(7);
    else
      arriving.insert(leave->LeaveKind() == 1 ? 7 : static_cast<uint8_t>(leave->LeaveKind()));
  }
  std::erase_if(exits_, [&](const auto& exit) { return !arriving.count(exit.first); });
}
