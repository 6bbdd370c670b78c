// The forward and backward block orders, one depth-first walker for both directions. The walk
// keeps its own stack, so a chain of any length is ordered without deep recursion, and it
// visits the blocks in the order a recursive walk would.
#include "compiler_core/optimizer/blocktrees/GoBlockOrders.h"

#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Walks that keep finding a better order stop improving after this many restarts.
constexpr int32_t kRestartLimit = 64;

using Blocks = std::vector<GoBasicBlock*>;

class OrderWalk {
public:
  enum class Direction { forward, backward };

  OrderWalk(Direction direction, int32_t blockCount) : direction_(direction), blockCount_(blockCount) {}

  void Reset() {
    visited_.assign(static_cast<size_t>(blockCount_), 0);
    good_.assign(static_cast<size_t>(blockCount_), 0);
    head_ = nullptr;
    restart_ = false;
  }
  bool Restart() const { return restart_; }
  GoBasicBlock* Head() const { return head_; }
  void MarkVisited(GoBasicBlock* block) { visited_[Index(block)] = 1; }
  void MarkGood(GoBasicBlock* block) { good_[Index(block)] = 1; }
  void Link(GoBasicBlock* block) {
    if (direction_ == Direction::forward)
      block->SetForwardNext(head_);
    else
      block->SetBackwardNext(head_);
    head_ = block;
  }

  // Answers whether the block reaches the exit (forward) or is reached from the entry
  // (backward): whether any of its neighbours did.
  bool Visit(GoBasicBlock* start) {
    if (visited_[Index(start)]) return good_[Index(start)];
    visited_[Index(start)] = 1;
    std::vector<Frame> stack;
    stack.push_back(NewFrame(start));
    while (true) {
      Frame& frame = stack.back();
      if (frame.next < frame.preferred.size() + frame.rest.size()) {
        GoBasicBlock* neighbour = frame.At(frame.next);
        if (!visited_[Index(neighbour)]) {
          visited_[Index(neighbour)] = 1;
          stack.push_back(NewFrame(neighbour));
          continue;
        }
        Record(frame, neighbour, good_[Index(neighbour)]);
        continue;
      }
      const bool good = Finish(frame);
      GoBasicBlock* done = frame.block;
      stack.pop_back();
      if (stack.empty()) return good;
      Record(stack.back(), done, good);
    }
  }

private:
  struct Frame {
    GoBasicBlock* block = nullptr;
    Blocks preferred;
    Blocks rest;
    size_t next = 0;
    Blocks good;
    Blocks bad;
    bool reorder = false;
    GoBasicBlock* At(size_t i) const { return i < preferred.size() ? preferred[i] : rest[i - preferred.size()]; }
  };

  size_t Index(const GoBasicBlock* block) const { return static_cast<size_t>(block->Number()); }

  Frame NewFrame(GoBasicBlock* block) {
    Frame frame;
    frame.block = block;
    auto cached = cache_.find(block->Number());
    if (cached != cache_.end()) {
      frame.preferred = cached->second.first;
      frame.rest = cached->second.second;
      return frame;
    }
    if (direction_ == Direction::forward) {
      for (auto it = GoSuccessorIterator::Begin(block, true); GoBasicBlock* next = it.Current(); it.Next())
        frame.preferred.push_back(next);
    } else {
      for (auto it = GoPredecessorIterator::Begin(block); GoBasicBlock* previous = it.Current(); it.Next())
        frame.preferred.push_back(previous);
    }
    return frame;
  }

  void Record(Frame& frame, GoBasicBlock* neighbour, bool good) {
    const bool preferred = frame.next < frame.preferred.size();
    ++frame.next;
    if (preferred && good) {
      if (!frame.bad.empty()) frame.reorder = true;
      frame.good.push_back(neighbour);
    } else {
      frame.bad.push_back(neighbour);
    }
  }

  bool Finish(Frame& frame) {
    if (frame.reorder) {
      restart_ = true;
      cache_[frame.block->Number()] = {frame.good, frame.bad};
    }
    Link(frame.block);
    const bool good = !frame.good.empty();
    if (good) MarkGood(frame.block);
    return good;
  }

  Direction direction_;
  int32_t blockCount_;
  std::vector<char> visited_;
  std::vector<char> good_;
  // Lookup only, by block number: the successor order a block learned.
  std::unordered_map<int32_t, std::pair<Blocks, Blocks>> cache_;
  GoBasicBlock* head_ = nullptr;
  bool restart_ = false;
};

}  // namespace

GoBasicBlock* GoForwardOrder::Run(GoBasicBlock* entry, GoBasicBlock* exit, int32_t blockCount) {
  OrderWalk walk(OrderWalk::Direction::forward, blockCount);
  for (int32_t round = 0;; ++round) {
    walk.Reset();
    walk.Visit(exit);
    walk.MarkGood(exit);
    walk.Visit(entry);
    if (!walk.Restart() || round == kRestartLimit) return walk.Head();
  }
}

GoBasicBlock* GoBackwardOrder::Run(GoBasicBlock* first, GoBasicBlock* exit, int32_t blockCount) {
  OrderWalk walk(OrderWalk::Direction::backward, blockCount);
  for (int32_t round = 0;; ++round) {
    walk.Reset();
    walk.MarkVisited(exit);
    walk.Visit(first);
    walk.MarkGood(first);
    Blocks exitPredecessors;
    for (auto it = GoPredecessorIterator::Begin(exit); GoBasicBlock* previous = it.Current(); it.Next())
      exitPredecessors.push_back(previous);
    for (GoBasicBlock* previous : exitPredecessors) walk.Visit(previous);
    for (GoBasicBlock* block = first; block; block = block->NextBlock()) walk.Visit(block);
    walk.Link(exit);
    if (!walk.Restart() || round == kRestartLimit) return walk.Head();
  }
}
