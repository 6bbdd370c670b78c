/*
 * Runs scalar promotion over a function: the scan builds the webs, chains of stores within a block
 * are moved to temporaries, and then the loops are handled. PromoteStoreChain grows a chain
 * backwards from its last store, with Predecessors choosing the webs to absorb and
 * RedirectToTemporary rewriting the statements. The web map is shared by all steps, and the loop
 * step takes from it only which variables are excluded.
 */
#include "compiler_core/optimizer/promotion/GoScalarPromotion.h"

#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/promotion/GoLoopPromotion.h"
#include "compiler_core/optimizer/promotion/GoPromotionWeb.h"
#include "compiler_core/optimizer/promotion/GoScalarPromotionScan.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <memory>
#include <vector>

namespace {

// One of these flags on a web keeps it from being absorbed into a later store's chain.
constexpr uint8_t kBlocksChain =
    GoPromotionWeb::kPartial | GoPromotionWeb::kOpaque | GoPromotionWeb::kPhi | GoPromotionWeb::kNoRoot;

// The root webs whose values the web's statements read, when the chain may take them all in:
// plain stores of the same block read by nothing but the chain's own stores.
bool Predecessors(GoPromotionWebMap& webs, GoPromotionWeb& web, std::vector<GoPromotionWeb*>& out) {
  out.clear();
  for (const auto& [key, link] : web.links) {
    GoPromotionWeb* root = webs.Root(webs.Find(key));
    // A link back into the web's own group adds nothing; without this the loop in
    // PromoteStoreChain would not end.
    if (!root || root == &web) continue;
    if ((root->flags & kBlocksChain) || root->defRoot || root->block != web.block) return false;
    // Each read of the earlier value must sit in a statement of one of the chain's stores; one
    // read elsewhere turns down the whole step.
    for (const auto& [number, use] : root->uses)
      if (!web.stores.count(use->RootOf()->CreationNumber())) return false;
    out.push_back(root);
  }
  return !out.empty();
}

// Every store of the web writes the temporary instead, and every load it holds reads it.
void RedirectToTemporary(GoFunction& function, GoPromotionWeb& web) {
  GoSimpleMaker& maker = function.SimpleMaker();
  PaType* type = web.variable->DeclaredType()->Unqualified();
  std::unique_ptr<GoVarAddrCvm> temporary(maker.MakeTemporaryAddress(type, 0, 0));
  for (const auto& [number, root] : web.stores) {
    GoIndExprCvm* store = root->Op1()->AsIndExpr(go_store);
    // Detached first, so that the value outlives the old store and the loads in it can still be
    // replaced below.
    GoExprCvm* value = store->Op2()->Detach();
    delete store->ReplaceWith(maker.MakeStore(type, temporary->Clone(maker), value, nullptr));
  }
  for (auto use = web.uses.begin(); use != web.uses.end();) {
    // Uses that are not loads, such as the merge operands the scan records, are left alone.
    if (use->second->Kind() != go_load) {
      ++use;
      continue;
    }
    delete use->second->ReplaceWith(maker.MakeLoad(type, temporary->Clone(maker), nullptr));
    use = web.uses.erase(use);
  }
}

}  // namespace

// For `g = 1; g = g + 1; g = g * 2` the last web absorbs the other two, and the result is `t = 1;
// t = t + 1; g = t * 2`.
bool GoScalarPromotion::PromoteStoreChain(GoFunction& function, GoPromotionWebMap& webs, GoPromotionWeb& web) {
  if (web.Has(GoPromotionWeb::kPartial) || web.Has(GoPromotionWeb::kOpaque) || web.Has(GoPromotionWeb::kNoRoot) ||
      web.stores.size() != 1)
    return false;
  // Copied now because Absorb merges the other webs' stores and uses into the same maps.
  const GoPromotionWeb::ByCreation<GoRootCvm> last = web.stores;
  const GoPromotionWeb::ByCreation<GoExprCvm> after = web.uses;
  std::vector<GoPromotionWeb*> predecessors;
  while (Predecessors(webs, web, predecessors))
    for (GoPromotionWeb* predecessor : predecessors) webs.Absorb(web, *predecessor);
  if (web.stores.size() < 2) return false;
  // The last store and what reads it stay with the variable.
  for (const auto& [number, root] : last) web.stores.erase(number);
  for (const auto& [number, use] : after) web.uses.erase(number);
  RedirectToTemporary(function, web);
  return true;
}

bool GoScalarPromotion::Run(GoFunction& function) {
  GoCtrlFlow* flow = function.ControlFlow();
  if (!flow || !flow->DominatorTree() || !function.DataFlow()) return false;
  GoPromotionWebMap webs;
  GoScalarPromotionScan scan(function, webs);
  bool changed = false;
  const std::vector<GoWebKey>& order = webs.Order();
  // Backwards, so that a chain is taken from its last store; the webs it absorbs then have `next`
  // set and are skipped.
  for (auto key = order.rbegin(); key != order.rend(); ++key) {
    GoPromotionWeb* web = webs.Find(*key);
    if (web->next || web->Has(GoPromotionWeb::kPhi) || webs.IsExcluded(*web->variable)) continue;
    changed = PromoteStoreChain(function, webs, *web) || changed;
  }
  changed = GoPromoteLoopScalars(function, webs) || changed;
  if (changed) function.MarkChanged();
  return changed;
}
