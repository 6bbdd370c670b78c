// Scalar promotion: a chain of stores to a static or global scalar within one block, each
// value read only by the next store, keeps its intermediate values in a temporary so that
// only the last store reaches memory; and a loop that stores such a variable, with nothing
// else in it that may reach the variable, holds it in a temporary while it runs.
#pragma once

class GoFunction;
class GoPromotionWebMap;
struct GoPromotionWeb;

namespace GoScalarPromotion {
// The data flow and the block trees must be current; true when anything was rewritten.
bool Run(GoFunction& function);
// For a root web with exactly one store: absorbs the webs whose values only its chain reads
// and moves all but its own store to a temporary.
bool PromoteStoreChain(GoFunction& function, GoPromotionWebMap& webs, GoPromotionWeb& web);
}  // namespace GoScalarPromotion
