// The statics the static-data phase hands one function, rewritten there: stores to statics
// nothing reads go into fresh temporaries, loads of statics nothing writes become the
// initializer's constant, and a static only this function uses becomes a temporary of its own
// where every read is reached by a whole store of the same call (through merges that never
// let the value on entry through).
#pragma once

#include "compiler_core/optimizer/dataflow/GoReachingDef.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class GoFunction;
class GoIndExprCvm;
class GoPhiCvm;
class PaSymbol;
struct GoStaticSharedSet;
struct GoStaticUseLists;

// What the lists make of a static: its stores redirected, its loads folded, or the static
// made the function's own.
enum class GoStaticClass : int32_t { own = 0, written_only = 1, read_only = 2 };

class GoStaticScan final : public GoReachingDef {
public:
  // The data flow and the block trees of the function must be current.
  GoStaticScan(GoFunction& function, const GoStaticUseLists& lists);

  // Scans the function and applies what the scan allows; true when anything changed.
  bool Apply(GoStaticSharedSet& shared);

protected:
  void Visit(const GoRootCvm& root) override;

private:
  // Ordered by the creation number of their statements.
  using RootSet = std::map<uint64_t, const GoRootCvm*>;
  struct PhiEntry {
    RootSet definitions;
    bool entry = false;
  };
  struct VariableEntry {
    RootSet stores;
    std::vector<GoIndExprCvm*> loads;
    RootSet phis;
    bool unusable = false;
  };

  const GoStaticClass* ClassOf(const GoVar* variable) const;
  void VisitPhi(const GoPhiCvm& phi);
  void VisitLoad(GoIndExprCvm& load, GoStaticClass kind);
  void VisitOther(const GoIndExprCvm& access);
  // Adds every store reaching the phi through other phis; false when the value on entry may.
  bool CloseOverPhis(const GoRootCvm& phi, RootSet& stores) const;
  bool Convert(int32_t number, VariableEntry& entry, GoStaticSharedSet& shared);
  bool FoldLoads();
  bool RedirectStores();

  GoFunction& function_;
  // Looked up only.
  std::unordered_map<const PaSymbol*, GoStaticClass> classes_;
  std::map<uint64_t, PhiEntry> phis_;
  std::map<int32_t, VariableEntry> variables_;
  // Variables reached by an access that is neither a plain load nor a plain store: their
  // stores and loads stay where they are.
  std::set<int32_t> otherwiseAccessed_;
  std::deque<GoIndExprCvm*> storeQueue_;
  std::deque<GoIndExprCvm*> loadQueue_;
};

namespace GoStaticToAuto {
bool Run(GoFunction& function, const GoStaticUseLists& lists, GoStaticSharedSet& shared);
}
