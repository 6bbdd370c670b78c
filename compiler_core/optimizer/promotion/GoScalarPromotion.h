// Scalar promotion: a chain of stores to a static or global scalar within one block, each
// value read only by the next store, keeps its intermediate values in a temporary so that
// only the last store reaches memory.
#pragma once

class GoFunction;
class GoPromotionWebMap;
struct GoPromotionWeb;

namespace GoScalarPromotion {
// The data flow and the dominator tree must be current; true when a store was redirected.
bool Run(GoFunction& function);
// For a root web with exactly one store: absorbs the webs whose values only its chain reads
// and moves all but its own store to a temporary.
bool PromoteStoreChain(GoFunction& function, GoPromotionWebMap& webs, GoPromotionWeb& web);
}  // namespace GoScalarPromotion
