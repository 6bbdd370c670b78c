// Sync-node housekeeping for the rewrite passes and the predecessors of a block as its label
// knows them (each block once, in the order of the first use of the label that starts it).
#pragma once

#include <vector>

class GoBasicBlock;
class GoRootCvm;

std::vector<GoBasicBlock*> GoPredecessorBlocks(const GoBasicBlock* block);
// Deletes every continuation sync and every inline-call sync (with its members) of the block.
void RemoveInlineSyncs(GoBasicBlock* block);
// When the roots from `first` to `last` are joined: their syncs merge into the run of syncs
// just before `first`; the syncs of inlined calls among them go. `first` and `last` are
// not syncs themselves.
void MergeSyncs(GoRootCvm* first, GoRootCvm* last);
// The markers a pass looked past, last first, now stand next to each other with no code
// between: the earliest takes the statements of the others, which go. Markers of inlined
// calls and continuations stop the merge.
void MergeSkippedSyncs(const std::vector<GoRootCvm*>& markers);
