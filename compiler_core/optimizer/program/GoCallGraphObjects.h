// The program object: everything the program-wide phases know of one translation unit. One
// code object per function and per static data symbol in delivery order, the call graph
// between the unit's functions with the call sites behind every edge, the calls deleted while
// phase 1 and inlining ran, the order of code generation and the generation itself.
// Symbol-keyed lookups go through the code objects; everything walked is ordered by delivery
// or by the code objects' serials, never by address.
#pragma once

#include "compiler_core/optimizer/program/GoClusterTables.h"
#include "compiler_core/optimizer/program/GoCodeObjects.h"
#include "compiler_core/optimizer/ir/GoInitializerPieceSkipper.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class DiStatement;
class GoCallCvm;
class GoClusteredDataObject;
class GoVarAddrCvm;
class GoRootCvm;
class PaSymbol;

// One recorded direct call: the call, the statement that held it, the debug statement of the
// last sync node before it (null for none) and the call's creation serial. A record leaves its
// list when its call is deleted, so a record still listed names a live call.
struct GoCallSite {
  GoCallCvm* call;
  GoRootCvm* root;
  const DiStatement* step;
  uint32_t serial;
};

// The candidates of the inlining phase while it runs: the calls of every pasted body reach it,
// and so do the calls deleted meanwhile.
class GoInliningCandidates {
public:
  virtual ~GoInliningCandidates() = default;
  // `originCall` is the callee's call that the new one copies.
  virtual void Add(GoFunctionImpl& caller, GoFunctionObject& callee, GoCallCvm* call, const DiStatement* step,
                   GoCallCvm* originCall) = 0;
  virtual void Forget(const GoCallCvm* call) = 0;
};

class GoCallGraphObjects {
public:
  GoCallGraphObjects();
  ~GoCallGraphObjects();
  GoCallGraphObjects(const GoCallGraphObjects&) = delete;
  GoCallGraphObjects& operator=(const GoCallGraphObjects&) = delete;

  // Delivery.
  GoFunctionObject* AddFunction(std::unique_ptr<GoFunctionImpl> function, const std::vector<PaSymbol*>& references);
  GoDataObject* AddDataObject(PaSymbol* symbol, uint32_t placementWord = 0, const std::vector<PaSymbol*>& references = {});
  const std::list<std::unique_ptr<GoCodeObject>>& CodeObjects() const { return codeObjects_; }
  // Null when the unit has none for the symbol.
  GoDataObject* DataObject(const PaSymbol* symbol) const;
  GoFunctionObject* FunctionObject(const PaSymbol* symbol) const;

  // The call graph: built from the functions' blocks (only when the program-wide flag 5 is
  // set), extended by the inliner, cleared after inlining.
  void BuildCallGraph();
  void ScanCalls(GoFunctionImpl& function);
  void AddCallSite(GoFunctionImpl& caller, PaSymbol* callee, GoCallCvm* call, const DiStatement* step,
                   GoCallCvm* originCall);
  void ClearCallGraph();
  // Set by the inlining phase for its duration, null otherwise.
  void SetInliningCandidates(GoInliningCandidates* candidates) { candidates_ = candidates; }
  // A deleted call: its record goes and its callee counts one call less.
  void ForgetCall(GoCallCvm* call);
  // The record is still listed: its call lives, in the statement recorded.
  bool IsLiveCallSite(const PaSymbol* caller, const PaSymbol* callee, const GoCallSite& site) const;
  // Deletes a function's object with the function and takes it out of the call graph.
  void RemoveFunction(GoFunctionObject* object);
  bool IsDeadCall(const GoCallCvm* call) const { return deadCalls_.count(call) != 0; }
  // The callee symbols of a function, each once, in the order first recorded.
  const std::vector<PaSymbol*>& Callees(const PaSymbol* function) const;
  const std::vector<PaSymbol*>& Callers(const PaSymbol* function) const;
  const std::vector<GoCallSite>& CallSites(const PaSymbol* caller, const PaSymbol* callee) const;

  // Callees before their callers; a cycle is broken where the walk first comes back.
  void CodeGenerationOrder(std::vector<GoCodeObject*>& order);
  // Data first in delivery order, then the functions in generation order (or everything in
  // delivery order with the program-wide flag 32).
  void GenerateCode(BeBackend* backEnd);

  // Callee facts (GoCalleeFacts.cpp): calls of the unit's functions that cannot throw lose
  // their exception edge, and nothing after a call of one that cannot return is kept. Answers
  // whether the function changed; `hasAsm` learns whether it holds inline assembler.
  void ApplyCalleeFacts();
  bool ApplyCalleeFactsToFunction(GoFunctionImpl& function, bool* hasAsm = nullptr);
  // Thunk placement (GoThunkPlacement.cpp): functions that end by jumping to a function of the
  // same section move in front of it, the last of them to fall through into it.
  void PlaceThunks();

  // Data clustering (GoDataClustering.cpp), under the program-wide flag 19: static objects
  // that the same functions use go into one cluster each, reached from one base symbol.
  void ClusterData();
  // Records the addresses one function takes of the unit's static objects; without `always`
  // only at a level above none with the function's own flag 19. Clustering records the objects
  // the unit keeps whatever refers to them, the static-data phase those only the unit reaches.
  enum class StaticUse { clustering, static_data };
  void CollectStaticAccesses(GoFunctionImpl& function, bool always, StaticUse use);
  // The static-data phase (GoStaticData.cpp): which functions load, store and take the address
  // of each static, the statics one function uses alone, and under the program-wide flag 26
  // the functions' conversions of the statics offered to them.
  void AnalyzeStaticData();
  void AssignClusterKeys();
  void BuildAffinity();
  // A new cluster of the two (null when, with `checkReach`, it would not fit).
  GoClusteredDataObject* MakeCluster(GoDataObject& a, GoDataObject& b, bool checkReach);
  // The cluster takes the place of the first of `a` and `b` in the code objects and receives
  // their members; either may be the cluster itself, `made` owns a cluster not yet listed. A
  // cluster merged into another is kept until the end of clustering.
  void ReplaceMembers(GoClusteredDataObject& cluster, GoCodeObject& a, GoCodeObject& b,
                      std::unique_ptr<GoClusteredDataObject> made);
  void DeleteObsoleteClusters() { obsoleteClusters_.clear(); }
  GoClusterTables& ClusterTables() { return clusterTables_; }
  // The functions' recorded address nodes, in the order the functions were walked.
  const std::vector<std::pair<GoFunctionImpl*, std::vector<GoVarAddrCvm*>>>& StaticAccesses() const {
    return staticAccesses_;
  }

  // Removal of unreferenced objects (GoRemoveUnreferenced.cpp): everything `rootSymbols`
  // and the objects that may not be dropped reach stays, the rest is deleted.
  void RemoveUnreferenced(const std::vector<PaSymbol*>& rootSymbols);
  // Marks the code object of the symbol as referenced, with everything it refers to.
  void MarkSymbol(PaSymbol* symbol);
  void MarkReferenced(GoCodeObject& object);
  // Marks every symbol whose address an initializer holds.
  class InitializerExplorer;
  // Notes the data objects whose address an initializer stores in a pointer.
  class InitializerExplorer2;

private:
  // The thunks that PlaceThunks put in front of a target, in their order.
  struct ThunkGroup {
    GoCodeObject* target;
    std::vector<GoCodeObject*> thunks;
  };

  GoCodeObject* ObjectOf(const PaSymbol* symbol) const;
  void MarkReferencesOf(GoCodeObject& object);
  void MarkReferencesOf(GoRootCvm& root);
  // Callees first would put a target before its thunks: the thunks go back in front of it.
  void KeepThunksBeforeTargets(std::vector<GoCodeObject*>& order) const;
  uint32_t SerialOf(const PaSymbol* symbol) const;
  // The walk of VisitCallees, with an explicit stack.
  void VisitCallees(PaSymbol* symbol, std::unordered_set<const GoCodeObject*>& waiting,
                    std::vector<GoCodeObject*>& order);

  std::list<std::unique_ptr<GoCodeObject>> codeObjects_;
  // Lookup only, never walked.
  std::unordered_map<const PaSymbol*, GoCodeObject*> bySymbol_;
  // Keyed by the serials of the code objects of caller and callee.
  std::map<std::pair<uint32_t, uint32_t>, std::vector<GoCallSite>> callSites_;
  std::map<uint32_t, std::vector<PaSymbol*>> callees_;
  std::map<uint32_t, std::vector<PaSymbol*>> callers_;
  // Membership only: a node address that is reused must leave it.
  std::set<const GoCallCvm*> deadCalls_;
  std::vector<ThunkGroup> thunkGroups_;
  std::vector<std::pair<GoFunctionImpl*, std::vector<GoVarAddrCvm*>>> staticAccesses_;
  std::vector<std::unique_ptr<GoCodeObject>> obsoleteClusters_;
  GoClusterTables clusterTables_;
  GoInliningCandidates* candidates_ = nullptr;
  // The objects marked whose references are still to be walked.
  std::vector<GoCodeObject*> markStack_;
  bool marking_ = false;
};

// Whether two functions are placed in the same section: neither names one, or both the same.
bool GoSameSection(const PaSymbol* a, const PaSymbol* b);
// A static only the unit's own code reaches by name: local to the unit or to a block, defined
// here, not volatile, and neither placed by address, section or register, kept over a reset
// nor recorded by the adapter.
bool GoIsUnitOwnedStatic(const PaSymbol& symbol);

class GoCallGraphObjects::InitializerExplorer final : public GoInitializerPieceSkipper {
public:
  explicit InitializerExplorer(GoCallGraphObjects& program) : program_(program) {}
  void SymbolAddress(PaType* type, PaSymbol* symbol, const SsValue& offset) override;
  void SymbolAddressOffset(PaType* type, PaSymbol* symbol, const SsValue& offset) override;

private:
  void Mark(PaSymbol* symbol);

  GoCallGraphObjects& program_;
};

class GoCallGraphObjects::InitializerExplorer2 final : public GoInitializerPieceSkipper {
public:
  explicit InitializerExplorer2(GoCallGraphObjects& program) : program_(program) {}
  void SymbolAddressOffset(PaType* type, PaSymbol* symbol, const SsValue& offset) override;

private:
  GoCallGraphObjects& program_;
};
