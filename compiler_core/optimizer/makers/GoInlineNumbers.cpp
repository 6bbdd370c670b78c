#include "compiler_core/optimizer/makers/GoInlineNumbers.h"

#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

#include <algorithm>
#include <limits>

GoInlineNumbers GoRenumberInlineCalls(GoFunction& function, const std::vector<GoBasicBlock*>& blocks) {
  GoInlineNumbers numbers;
  bool contextSeen = false;
  uint32_t low = std::numeric_limits<uint32_t>::max();
  uint32_t high = 0;
  for (GoBasicBlock* block : blocks)
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      const GoSyncCvm* sync = root->AsSync();
      if (!sync) continue;
      if (!contextSeen) {
        numbers.startContext = sync->InlineOwner();
        contextSeen = true;
      }
      if (const GoSyncInlineCallCvm* call = root->AsSyncInlineCall()) {
        low = std::min(low, call->Instance());
        high = std::max(high, call->InstanceEnd());
      }
    }
  if (high == 0) return numbers;
  const int32_t first = function.NewLabelNumber(static_cast<int32_t>(high - low));
  for (uint32_t n = 0; n < low; ++n) numbers.numberMap.push_back(n);
  for (uint32_t n = 0; n <= high - low; ++n) numbers.numberMap.push_back(static_cast<uint32_t>(first) + n);
  return numbers;
}

GoInlineContextFollower::GoInlineContextFollower(GoMakerBase& maker, GoSyncInlineCallCvm* start)
    : maker_(maker), contexts_{start} {
  maker_.SetInlineCall(start);
}

void GoInlineContextFollower::Copied(const GoRootCvm* source, GoRootCvm* copy) {
  if (!copy) return;
  if (GoSyncInlineCallCvm* call = copy->AsSyncInlineCall()) {
    contexts_.push_back(call);
    maker_.SetInlineCall(call);
    return;
  }
  const GoSyncCvm* sync = source->AsSync();
  const bool closes = sync && sync->InlineOwner() && sync->InlineOwner()->Continuation() == sync;
  if (closes && contexts_.size() > 1) {
    contexts_.pop_back();
    maker_.SetInlineCall(contexts_.back());
  }
}
