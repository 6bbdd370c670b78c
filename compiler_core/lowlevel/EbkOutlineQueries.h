// What the outlining passes and their reachability data flow share beyond the node queries:
// the meet of their three-valued states and the scope that defers node deletion while they
// run.
#pragma once

#include <cstdint>

// 0 absorbs, 2 is neutral: 0 when either is 0; else the other when one is 2; else 1.
int32_t MeetTriState(int32_t a, int32_t b);

// While a scope is open, nodes removed from a graph wait; the outermost scope deletes them as
// it ends, normally or by an exception, the last removed first.
class EbkDeferredNodeDeletion {
public:
  EbkDeferredNodeDeletion();
  ~EbkDeferredNodeDeletion();
  EbkDeferredNodeDeletion(const EbkDeferredNodeDeletion&) = delete;
  EbkDeferredNodeDeletion& operator=(const EbkDeferredNodeDeletion&) = delete;
};
