// The reaching-definition scan of scalar promotion: a web for every definition of a static or
// global scalar, the loads and merge operands it reaches, the values its defining statement
// reads, and the flags that keep it where it is.
#pragma once

#include "compiler_core/optimizer/dataflow/GoReachingDef.h"
#include "compiler_core/optimizer/promotion/GoPromotionWeb.h"

#include <map>
#include <utility>
#include <vector>

class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoPhiCvm;

class GoScalarPromotionScan final : public GoReachingDef {
public:
  // The data flow and the dominator tree of the function must be current; the scan runs here.
  GoScalarPromotionScan(GoFunction& function, GoPromotionWebMap& webs);

  // The variables whose webs the pass may rewrite.
  static bool IsCandidate(const GoVar* variable);
  // An access of the whole variable at its own type, and nothing beyond it.
  static bool IsWholeAccess(const GoIndExprCvm& access, const GoVar& variable);

protected:
  void BlockBegin(const GoBasicBlock& block) override;
  void Visit(const GoRootCvm& root) override;

private:
  // The web a statement's own whole store defines, and its variable.
  using Own = std::pair<const GoVar*, GoPromotionWeb*>;

  void VisitPhi(const GoPhiCvm& phi);
  Own VisitStore(const GoRootCvm& root, const GoIndExprCvm& store);
  void VisitLoad(const GoRootCvm& root, GoIndExprCvm& load, const Own& own);
  void VisitCall(const GoIndExprCvm& call, const GoCvm& definition, const Own& own);
  // Any other access: what it may read or write is out of the webs' sight.
  void VisitOther(const GoIndExprCvm& access);
  void Link(GoPromotionWeb& from, GoPromotionWeb& to, const GoWebKey& key, GoExprCvm* use) const;
  // The web the value of the variable at this point belongs to.
  GoPromotionWeb& Reaching(GoVar& variable);
  template <typename Action>
  void ForEachCandidate(const SmallBitSet& variables, const GoVar* except, Action action);
  void MarkReaching(const SmallBitSet& variables, const GoVar* except);
  // Webs of the statement for what it may write, and the mark of the values it overwrites.
  void MayDefine(const SmallBitSet& variables, const GoCvm& definition, const GoVar* except);

  GoFunction& function_;
  GoPromotionWebMap& webs_;
  uint32_t universe_;
  std::map<const GoBasicBlock*, std::vector<GoPromotionWeb*>> blockPhiWebs_;
};
