/*
 * Walks the function and records, for each static or global scalar, which definition each load and
 * merge operand sees. Visit sorts the accesses of a statement into stores, loads, calls and
 * others, and each handler asks Reaching for the web of the value current at that point. Links tie
 * the web a statement defines to the webs it reads, while flags mark values that something besides
 * plain loads may touch. The whole scan runs inside the constructor, so the web map is filled once
 * the object exists.
 */
#include "compiler_core/optimizer/promotion/GoScalarPromotionScan.h"

#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// A missing type counts as size 0.
uint64_t SizeOf(const PaType* type) { return type ? const_cast<PaType*>(type)->Size() : 0; }

bool IsScalar(const PaType* type) { return type && const_cast<PaType*>(type)->AsScalar(); }

}  // namespace

// The offset must be known and zero, and the type must match the declared one apart from
// qualifiers.
bool GoScalarPromotionScan::IsWholeAccess(const GoIndExprCvm& access, const GoVar& variable) {
  PaType* declared = variable.DeclaredType();
  return access.HasOffset() && access.Offset() == 0 && access.IsWholeVariable() &&
         access.Type()->Unqualified()->IsSame(declared->Unqualified()) &&
         SizeOf(access.Type()) <= SizeOf(declared);
}

GoScalarPromotionScan::GoScalarPromotionScan(GoFunction& function, GoPromotionWebMap& webs)
    : GoReachingDef(*function.DataFlow(), function.DataFlow()->Universe(), false),
      function_(function),
      webs_(webs),
      universe_(function.DataFlow()->Universe()) {
  // Must stay in the constructor body: by then the members are set, and the base's virtual calls
  // reach this class's BlockBegin and Visit.
  Scan(function.ControlFlow()->DominatorTree());
}

bool GoScalarPromotionScan::IsCandidate(const GoVar* variable) {
  // A part of another variable, or one with parts, shares storage the webs do not follow.
  return variable && variable->Number() >= 0 && !variable->IsLocal() && IsScalar(variable->DeclaredType()) &&
         !variable->EnclosingVariable() && !variable->HasSubVariables();
}

void GoScalarPromotionScan::BlockBegin(const GoBasicBlock& block) {
  const auto found = blockPhiWebs_.find(&block);
  if (found == blockPhiWebs_.end()) return;
  // Distances from a merge are counted from the start of its block, so the position VisitPhi
  // stored is replaced here.
  for (GoPromotionWeb* web : found->second) web->count = Position();
}

void GoScalarPromotionScan::Visit(const GoRootCvm& root) {
  GoRootCvm& node = const_cast<GoRootCvm&>(root);
  if (const GoPhiCvm* phi = node.AsPhi()) return VisitPhi(*phi);
  GoExprCvm* expression = node.Op1();
  if (!expression) return;
  Own own{nullptr, nullptr};
  GoIndExprCvm* store = expression->Kind() == go_store ? expression->AsIndExpr(go_store) : nullptr;
  // Handled before the operands, so that the store's web already exists when VisitLoad links it to
  // the values read on the right-hand side.
  if (store && node.Kind() == go_root_expr) own = VisitStore(root, *store);
  for (GoExprCvm* at = node.FirstLeaf(); at; at = at->PostOrderNext()) {
    GoIndExprCvm* access = at->AsIndExpr(go_any_kind);
    if (!access || at == store) continue;
    // A load of a variable that is not a candidate ends up in VisitOther, because it may still
    // overlap candidates.
    if (at->Kind() == go_load && IsCandidate(access->Variable())) {
      VisitLoad(root, *access, own);
    } else if (GoIsCallKind(at->Kind())) {
      // What a store's call may write is defined at the call itself.
      VisitCall(*access, store && store->Op2() == at ? static_cast<const GoCvm&>(*at) : root, own);
    } else {
      VisitOther(*access);
    }
  }
}

void GoScalarPromotionScan::VisitPhi(const GoPhiCvm& phi) {
  GoVar* variable = phi.Variable();
  // Where the variable is dead on entry to the block nobody needs the merged value, so it gets no
  // web.
  if (!IsCandidate(variable) || DataFlow().IsDeadAtEntry(*phi.Block(), *variable)) return;
  bool made = false;
  GoPromotionWeb& web = webs_.At(GoPromotionWebMap::KeyOf(*variable, &phi), *variable, &made);
  // When the key already has a web, only the operand's use and link are added.
  if (made) {
    web.flags |= GoPromotionWeb::kPhi;
    web.defRoot = &phi;
    web.count = Position();
    web.block = phi.Block();
    blockPhiWebs_[phi.Block()].push_back(&web);
  }
  const GoRootCvm* definition = ReachingDefinition(*variable);
  GoPromotionWeb& reaching = Reaching(*variable);
  GoExprCvm* operand = const_cast<GoPhiCvm&>(phi).Op1();
  // The operand counts as a use of the incoming value, so a store whose value flows into a merge
  // cannot be absorbed as an intermediate one.
  reaching.uses.emplace(operand->CreationNumber(), operand);
  Link(web, reaching, GoPromotionWebMap::KeyOf(*variable, definition), operand);
}

GoScalarPromotionScan::Own GoScalarPromotionScan::VisitStore(const GoRootCvm& root, const GoIndExprCvm& store) {
  Own own{nullptr, nullptr};
  GoVar* variable = store.Variable();
  // A store to part of a variable makes no store web; MayDefine below gives it a web with
  // `defRoot` and marks the earlier value opaque, since the rest of that value lives on.
  if (variable && store.IsWholeVariable()) {
    if (store.IsVolatileAccess()) {
      webs_.Exclude(*variable);
    } else if (IsCandidate(variable) && SizeOf(store.Type()) == SizeOf(variable->DeclaredType())) {
      GoPromotionWeb& web = webs_.At(GoPromotionWebMap::KeyOf(*variable, &root), *variable);
      web.stores.emplace(root.CreationNumber(), const_cast<GoRootCvm*>(&root));
      web.count = Position();
      web.block = root.Block();
      own = {variable, &web};
    }
  }
  SmallBitSet read, write;
  GoNodeAccesses(store, DataFlow(), universe_, read, write);
  // The variable stored whole is left out: its old value is simply replaced, and marking it opaque
  // would stop every chain.
  MayDefine(write, root, own.first);
  return own;
}

void GoScalarPromotionScan::VisitLoad(const GoRootCvm& root, GoIndExprCvm& load, const Own& own) {
  GoVar& variable = *load.Variable();
  const GoRootCvm* definition = ReachingDefinition(variable);
  GoPromotionWeb& web = Reaching(variable);
  // A web made by Reaching has no block yet; it takes that of the first load seen.
  if (!web.block) web.block = root.Block();
  web.uses.emplace(load.CreationNumber(), &load);
  // Only a load of the variable the statement itself stores makes a link: `g = g + 1` links, `h =
  // g + 1` just adds a use.
  if (own.first == &variable) Link(*own.second, web, GoPromotionWebMap::KeyOf(variable, definition), &load);
  if (load.IsVolatileAccess()) webs_.Exclude(variable);
  if (!IsWholeAccess(load, variable)) web.flags |= GoPromotionWeb::kPartial;
  SmallBitSet read, write;
  GoNodeAccesses(load, DataFlow(), universe_, read, write);
  // The loaded variable is already tracked as a use; only others the access may read are marked.
  MarkReaching(read, &variable);
}

void GoScalarPromotionScan::VisitCall(const GoIndExprCvm& call, const GoCvm& definition, const Own& own) {
  SmallBitSet read, write;
  GoNodeAccesses(call, DataFlow(), universe_, read, write);
  MarkReaching(read, nullptr);
  // In `g = f()` a write to g by the call is not recorded, as the store of the result defines g in
  // the same statement. Reads of g by the call are still marked above.
  MayDefine(write, definition, own.first);
}

void GoScalarPromotionScan::VisitOther(const GoIndExprCvm& access) {
  SmallBitSet read, write;
  GoNodeAccesses(access, DataFlow(), universe_, read, write);
  read.UnionWith(write);
  MarkReaching(read, nullptr);
}

void GoScalarPromotionScan::Link(GoPromotionWeb& from, GoPromotionWeb& to, const GoWebKey& key, GoExprCvm* use) const {
  // The first link for a key stays, and later loads of the same value in the statement change
  // nothing. A definition at position 3 read at position 5 has distance 2.
  from.links.try_emplace(key, GoPromotionWeb::Link{use, Position() - to.count, to.serial});
}

GoPromotionWeb& GoScalarPromotionScan::Reaching(GoVar& variable) {
  bool made = false;
  GoPromotionWeb& web = webs_.At(GoPromotionWebMap::KeyOf(variable, ReachingDefinition(variable)), variable, &made);
  // A definition the webs were not told of, or the value on entry.
  if (made) web.flags |= GoPromotionWeb::kNoRoot;
  return web;
}

template <typename Action>
void GoScalarPromotionScan::ForEachCandidate(const SmallBitSet& variables, const GoVar* except, Action action) {
  GoVarTab& table = function_.VarTab();
  for (uint32_t number : variables) {
    // The sets may hold numbers with no live entry in the variable table; these must not be looked
    // up.
    if (number >= static_cast<uint32_t>(table.LiveCount())) continue;
    GoVar* variable = table.At(static_cast<int32_t>(number));
    if (variable != except && IsCandidate(variable)) action(*variable);
  }
}

void GoScalarPromotionScan::MarkReaching(const SmallBitSet& variables, const GoVar* except) {
  ForEachCandidate(variables, except, [&](GoVar& variable) {
    Reaching(variable).flags |= GoPromotionWeb::kOpaque;
    // The whole definition before a possible write is read too.
    if (const GoRootCvm* full = LastFullDefinition(variable); full != ReachingDefinition(variable))
      if (GoPromotionWeb* web = webs_.Find(GoPromotionWebMap::KeyOf(variable, full))) web->flags |= GoPromotionWeb::kOpaque;
  });
}

void GoScalarPromotionScan::MayDefine(const SmallBitSet& variables, const GoCvm& definition, const GoVar* except) {
  ForEachCandidate(variables, except, [&](GoVar& variable) {
    // The old value is marked before the new web is made, because a possible write may leave it in
    // place and it then has to be in memory.
    Reaching(variable).flags |= GoPromotionWeb::kOpaque;
    GoPromotionWeb& web = webs_.At(GoPromotionWebMap::KeyOf(variable, &definition), variable);
    // A web that already has a store or a defining statement keeps it. One with only `defRoot` has
    // no store, so it neither starts a chain nor joins one.
    if (!web.defRoot && web.stores.empty()) {
      web.defRoot = &definition;
      web.count = Position();
      web.block = definition.Block();
    }
  });
}
