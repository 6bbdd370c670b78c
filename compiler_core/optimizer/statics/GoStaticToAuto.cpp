/*
 * Replaces accesses to selected statics by temporaries or constants, one function per call. Run
 * checks that the flow data exist, then a GoStaticScan sorts the listed symbols into classes and
 * walks the dominator tree, where Visit records the loads, stores and phis that touch them. The
 * walk changes no statement; it only fills queues and tables keyed by variable number and phi
 * creation number. Apply rewrites from those records, so it must follow the scan, when the
 * definitions that a loop brings back to its phis are known as well.
 */
#include "compiler_core/optimizer/statics/GoStaticToAuto.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoStaticOffer.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/statics/GoStaticPlacement.h"
#include "compiler_core/optimizer/valuenumber/GoInitializerExplorer.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <memory>

namespace {

// A structure made automatic must fit the registers a temporary gets.
constexpr uint64_t kLargestOwnStructure = 4;

// Looks only at the root's top operand. In `a = s = 1` the store to s lies deeper, so it is not
// found and a load of s that it reaches rules the conversion out.
GoIndExprCvm* PlainStoreOf(const GoRootCvm& root, const GoVar& variable) {
  GoExprCvm* operand = const_cast<GoRootCvm&>(root).Op1();
  GoIndExprCvm* store = operand && operand->Kind() == go_store ? operand->AsIndExpr(go_store) : nullptr;
  if (!store || store->Variable() != &variable || store->IsVolatileAccess() || GoIsPartialAccessOf(*store, variable))
    return nullptr;
  return store;
}

// Both the whole object and a part of it are one variable each; only a variable that is the
// object itself and has no parts stands for all its accesses.
bool IsWholeObject(const GoVar& variable) { return variable.AsReal() && !variable.HasSubVariables(); }

// An access whose address the new load now is, through additions and conversions: its variable
// came from the static's address and is found again from the temporary's.
void RecomputeAccessAbove(GoExprCvm* node) {
  // Climbs from the new load until a parent is neither an addition nor a conversion. For a read
  // through `p + 4`, with p the converted static, it passes the addition and stops at the read.
  GoExprCvm* child = node;
  for (GoCvm* parent = node->Parent(); parent; parent = child->Parent()) {
    GoExprCvm* above = parent->AsExpr(go_any_kind);
    if (!above) return;
    if (above->Kind() == go_addr_add || above->Kind() == go_convert) {
      child = above;
      continue;
    }
    GoIndExprCvm* access = above->AsIndExpr(go_any_kind);
    // Only the address operand matters: where the load is merely the value being stored, the
    // access keeps its variable.
    if (access && access->Op1() == child && access->HasVariable()) {
      access->SetVariableAndOffset(nullptr, 0);
      access->UpdateVariable();
    }
    return;
  }
}

}  // namespace

GoStaticScan::GoStaticScan(GoFunction& function, const GoStaticUseLists& lists)
    : GoReachingDef(*function.DataFlow(), function.DataFlow()->Universe(), false), function_(function) {
  const std::pair<const std::vector<PaSymbol*>*, GoStaticClass> entries[] = {
      {&lists.writtenOnly, GoStaticClass::written_only},
      {&lists.readOnly, GoStaticClass::read_only},
      {&lists.ownRead, GoStaticClass::own}};
  // The lists are entered in order, so a symbol found in several keeps the class of the last one.
  // Placed and volatile statics get no class, and every later step then passes them by.
  for (const auto& [symbols, kind] : entries)
    for (const PaSymbol* symbol : *symbols)
      if (symbol && !GoIsPlacedOrVolatileStatic(*symbol)) classes_[symbol] = kind;
}

// The pointer leads into classes_, which does not change after the constructor. A negative number
// is refused because the number serves as the key of the tables.
const GoStaticClass* GoStaticScan::ClassOf(const GoVar* variable) const {
  const PaSymbol* symbol = variable ? variable->Symbol() : nullptr;
  const PaDataSymbol* data = symbol ? symbol->AsDataSymbol() : nullptr;
  if (!data || !data->HasStaticStorage() || variable->Number() < 0) return nullptr;
  auto found = classes_.find(symbol);
  return found == classes_.end() ? nullptr : &found->second;
}

void GoStaticScan::Visit(const GoRootCvm& root) {
  if (const GoPhiCvm* phi = const_cast<GoRootCvm&>(root).AsPhi()) return VisitPhi(*phi);
  for (GoExprCvm* node = const_cast<GoRootCvm&>(root).FirstLeaf(); node; node = node->PostOrderNext()) {
    GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    const GoStaticClass* kind = access ? ClassOf(access->Variable()) : nullptr;
    if (!kind) continue;
    // A static seen through a part, or by something other than a load or store, cannot be followed
    // as one value. VisitOther blocks its rewrites in this function, including those of accesses
    // queued before.
    if (!IsWholeObject(*access->Variable()) || (node->Kind() != go_load && node->Kind() != go_store)) {
      VisitOther(*access);
    } else if (access->IsVolatileAccess()) {
      // Never queued; the static stays where a volatile access of it reads it.
      if (*kind == GoStaticClass::own) variables_[access->Variable()->Number()].unusable = true;
    } else if (node->Kind() == go_load) {
      VisitLoad(*access, *kind);
    } else if (*kind == GoStaticClass::written_only) {
      // Stores to an own static are not queued. They are found later as the definitions that reach
      // its loads, so one that reaches no load stays as it is.
      storeQueue_.push_back(access);
    }
  }
}

void GoStaticScan::VisitPhi(const GoPhiCvm& phi) {
  const GoStaticClass* kind = ClassOf(phi.Variable());
  if (!kind || *kind != GoStaticClass::own) return;
  const uint32_t number = static_cast<uint32_t>(phi.VariableNumber());
  // Repeated visits of one phi add to the same entry, each with the definition that reaches at
  // that point.
  PhiEntry& entry = phis_[phi.CreationNumber()];
  const GoRootCvm* definition = LastFullDefinitionByNumber(number);
  // Without a definition, or with a clobber after it, the value may come from outside this call's
  // stores, which a temporary could not supply.
  if (definition && !LatestClobber(*phi.Variable()))
    entry.definitions.emplace(definition->CreationNumber(), definition);
  else
    entry.entry = true;
}

void GoStaticScan::VisitLoad(GoIndExprCvm& load, GoStaticClass kind) {
  if (kind == GoStaticClass::read_only) {
    if (load.HasOffset()) loadQueue_.push_back(&load);
    return;
  }
  if (kind != GoStaticClass::own) return;
  GoVar& variable = *load.Variable();
  VariableEntry& entry = variables_[variable.Number()];
  const GoRootCvm* definition = LastFullDefinitionByNumber(static_cast<uint32_t>(variable.Number()));
  // One such load spoils the whole static: it could read a value that was never stored into the
  // temporary, or only a part of it.
  if (!definition || LatestClobber(variable) || !load.IsWholeVariable()) {
    entry.unusable = true;
  } else if (const_cast<GoRootCvm*>(definition)->AsPhi()) {
    entry.phis.emplace(definition->CreationNumber(), definition);
    entry.loads.push_back(&load);
  } else if (PlainStoreOf(*definition, variable)) {
    entry.stores.emplace(definition->CreationNumber(), definition);
    entry.loads.push_back(&load);
  } else {
    entry.unusable = true;
  }
}

void GoStaticScan::VisitOther(const GoIndExprCvm& access) {
  const int32_t number = access.Variable()->Number();
  otherwiseAccessed_.insert(number);
  if (*ClassOf(access.Variable()) == GoStaticClass::own) variables_[number].unusable = true;
}

// Say phi 7 merges store 3 and phi 9, and phi 9 merges store 5 and phi 7. Taking 7 adds store 3
// and queues 9, taking 9 adds store 5 and queues 7 again, and `seen` drops that repeat. The result
// is stores 3 and 5.
bool GoStaticScan::CloseOverPhis(const GoRootCvm& phi, RootSet& stores) const {
  RootSet work{{phi.CreationNumber(), &phi}};
  std::set<uint64_t> seen;
  while (!work.empty()) {
    // The pair is copied, not referenced, because the next line erases its element.
    const auto [number, next] = *work.begin();
    work.erase(work.begin());
    if (!seen.insert(number).second) continue;
    auto found = phis_.find(number);
    // A phi with no entry has unknown inputs and fails like one that lets the entry value in.
    if (found == phis_.end() || found->second.entry) return false;
    for (const auto& [key, definition] : found->second.definitions)
      (const_cast<GoRootCvm*>(definition)->AsPhi() ? work : stores).emplace(key, definition);
  }
  return true;
}

// All checks come before the first replacement, so a false answer leaves the statements untouched.
bool GoStaticScan::Convert(int32_t number, VariableEntry& entry, GoStaticSharedSet& shared) {
  RootSet stores = entry.stores;
  for (const auto& [key, phi] : entry.phis)
    if (!CloseOverPhis(*phi, stores)) return false;
  GoVar& variable = *function_.VarTab().At(number);
  PaType* type = variable.Type();
  PaType* plain = type->Unqualified();
  // A structure of 4 bytes passes and one of 8 does not; arrays are refused at any size.
  if (plain->AsArray() || (plain->AsStructure() && plain->Size() > kLargestOwnStructure)) return false;
  // A merge may bring in a definition that is no plain store of the whole static.
  for (const auto& [key, root] : stores)
    if (!PlainStoreOf(*root, variable)) return false;
  GoSimpleMaker& maker = function_.SimpleMaker();
  // This address is only a pattern. Each load and store gets its own clone, so they all name the
  // same temporary, and the pattern is freed on return.
  std::unique_ptr<GoVarAddrCvm> temporary(maker.MakeTemporaryAddress(type, 0, 0));
  for (GoIndExprCvm* load : entry.loads) {
    GoExprCvm* replacement = maker.MakeLoad(load->Type(), temporary->Clone(maker), nullptr);
    delete load->ReplaceWith(replacement);
    RecomputeAccessAbove(replacement);
  }
  shared.converted[variable.Symbol()] = &function_;
  for (const auto& [key, root] : stores) {
    GoIndExprCvm* store = PlainStoreOf(*root, variable);
    // The value is detached first, otherwise deleting the old store would delete it too.
    GoExprCvm* value = store->Op2()->Detach();
    delete store->ReplaceWith(maker.MakeStore(store->Type(), temporary->Clone(maker), value, nullptr));
  }
  return true;
}

bool GoStaticScan::FoldLoads() {
  bool changed = false;
  GoSimpleMaker& maker = function_.SimpleMaker();
  for (GoIndExprCvm* load : loadQueue_) {
    // The queue was filled during the walk, so an irregular access met after the load was queued
    // is only caught here.
    if (otherwiseAccessed_.count(load->VariableNumber()) || load->AccessSize() != 0 || load->Offset() < 0) continue;
    PaVariableSymbol* symbol = load->Variable()->Symbol()->AsVariableSymbol();
    GoExprCvm* value = nullptr;
    if (symbol && symbol->HasInitializer() && symbol->Initializer()) {
      GoInitializerExplorer explorer(static_cast<uint32_t>(load->Offset()), load->Type(), maker);
      symbol->Initializer()->TraverseBasicTypes(explorer);
      value = explorer.Result();
    } else if (load->Type()->Unqualified()->AsScalar()) {
      value = maker.CreateConst(SsValue::Zero(*load->Type()->SsType()), load->Type());
    }
    // An address found there stays a load: only constants are folded.
    if (value && !value->AsConst()) {
      // The rejected value was never put into the tree, so it has to be freed here.
      delete value;
      continue;
    }
    if (!value) continue;
    delete load->ReplaceWith(value);
    changed = true;
  }
  return changed;
}

// Each store gets a fresh temporary instead of being removed, so its right-hand side is still
// evaluated and the expression around it still has its value.
bool GoStaticScan::RedirectStores() {
  bool changed = false;
  GoSimpleMaker& maker = function_.SimpleMaker();
  for (GoIndExprCvm* store : storeQueue_) {
    if (otherwiseAccessed_.count(store->VariableNumber())) continue;
    PaType* type = store->Type();
    GoExprCvm* value = store->Op2()->Detach();
    delete store->ReplaceWith(maker.MakeStore(type, maker.MakeTemporaryAddress(type, 0, 0), value, nullptr));
    changed = true;
  }
  return changed;
}

bool GoStaticScan::Apply(GoStaticSharedSet& shared) {
  bool changed = false;
  for (auto& [number, entry] : variables_) {
    const GoVar* variable = function_.VarTab().At(number);
    // An entry may exist only because an access marked it unusable; without loads there is nothing
    // to convert.
    if (entry.unusable || variable->TestFlag() || entry.loads.empty()) continue;
    // The call stands left of `||` so that it runs even when something has already changed. The
    // two steps below follow the same pattern.
    changed = Convert(number, entry, shared) || changed;
  }
  changed = FoldLoads() || changed;
  changed = RedirectStores() || changed;
  if (changed) function_.MarkChanged();
  return changed;
}

bool GoStaticToAuto::Run(GoFunction& function, const GoStaticUseLists& lists, GoStaticSharedSet& shared) {
  GoCtrlFlow* flow = function.ControlFlow();
  // The constructor dereferences the data flow, so this test has to come before the scan is built.
  if (!flow || !flow->DominatorTree() || !function.DataFlow()) return false;
  GoStaticScan scan(function, lists);
  scan.Scan(flow->DominatorTree());
  return scan.Apply(shared);
}
