// Inline-call numbers for blocks about to be copied within their function. Each copy of an
// inlined call needs instance numbers of its own (the debug records and the callee's automatic
// variables are told apart by them), and the copied syncs must be owned by the copied call they
// lie in.
#pragma once

#include <cstdint>
#include <vector>

class GoBasicBlock;
class GoFunction;
class GoMakerBase;
class GoRootCvm;
class GoSyncInlineCallCvm;

struct GoInlineNumbers {
  // Old instance number to new, for a maker's instance table; empty when no inlined call opens
  // in the blocks.
  std::vector<uint32_t> numberMap;
  // The inlined call the blocks' first sync lies in, which the copy's syncs start in.
  GoSyncInlineCallCvm* startContext = nullptr;
};

// Reserves one run of fresh numbers covering every inlined call that opens in the blocks.
GoInlineNumbers GoRenumberInlineCalls(GoFunction& function, const std::vector<GoBasicBlock*>& blocks);

// Keeps a maker's inline-call context in step while it copies roots in their order: a copied
// call opens its own, the copy of its continuation returns to the one around it. The context
// it starts in is never left, whatever continuation the copied roots hold.
class GoInlineContextFollower {
public:
  GoInlineContextFollower(GoMakerBase& maker, GoSyncInlineCallCvm* start);
  void Copied(const GoRootCvm* source, GoRootCvm* copy);
  // The context the next copy lies in.
  GoSyncInlineCallCvm* Innermost() const { return contexts_.back(); }

private:
  GoMakerBase& maker_;
  // The open contexts, innermost last; the first is the start.
  std::vector<GoSyncInlineCallCvm*> contexts_;
};
