// The parts of the optimizer's variable model that the tree IR reads: a variable with its
// number, symbol, type, cluster position and related sets; the routine's variable table; the
// routine object. The analyses that fill the sets and clusters build on these records.
#pragma once

#include "compiler_core/optimizer/ir/GoAccessGroup.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class GoCvm;
class GoMakerBase;
class GoScope;
class PaSymbol;
class PaType;

// Variable numbers, ordered, so that walks over a set are reproducible.
class GoVariableSet {
public:
  void Add(uint32_t number) { numbers_.insert(number); }
  void Add(const GoVariableSet& other) { numbers_.insert(other.numbers_.begin(), other.numbers_.end()); }
  bool Contains(uint32_t number) const { return numbers_.count(number) != 0; }
  bool IsEmpty() const { return numbers_.empty(); }
  const std::set<uint32_t>& Numbers() const { return numbers_; }

private:
  std::set<uint32_t> numbers_;
};

class GoVar {
public:
  GoVar(uint32_t number, PaSymbol* symbol, PaType* type, uint32_t subKey = 0)
      : number_(number), symbol_(symbol), type_(type), subKey_(subKey) {
    ownSet_.Add(number);
  }
  GoVar(const GoVar&) = delete;
  GoVar& operator=(const GoVar&) = delete;

  uint32_t Number() const { return number_; }
  PaSymbol* Symbol() const { return symbol_; }
  PaType* Type() const { return type_; }
  // Tells apart the variables of one symbol: each inlined copy of a routine's automatic
  // variable is a variable of its own under the symbol.
  uint32_t SubKey() const { return subKey_; }

  // The variable itself and the variables it stands for.
  const GoVariableSet& OwnSet() const { return ownSet_; }
  GoVariableSet& OwnSet() { return ownSet_; }
  // The variables that are parts of this one.
  const GoVariableSet& MemberSet() const { return memberSet_; }
  GoVariableSet& MemberSet() { return memberSet_; }

  // A variable of a cluster knows the cluster's base variable and its place in it.
  GoVar* ClusterBase() const { return clusterBase_; }
  int32_t PositionInCluster() const { return clusterPosition_; }
  void SetCluster(GoVar* base, int32_t position) {
    clusterBase_ = base;
    clusterPosition_ = position;
  }

  // Whether the variable's symbol is an address constant, as the table found when it made it.
  bool HasAddressConstantSymbol() const { return addressConstant_; }
  void SetAddressConstantSymbol(bool on) { addressConstant_ = on; }
  // Variables reached only through a pointer: automatic storage never applies.
  bool IsIndirect() const { return indirect_; }
  void SetIndirect(bool on) { indirect_ = on; }
  // A real variable answers its data symbol's IsAutomatic; a temporary is automatic.
  bool IsAutomatic() const;
  // Variables placed by address (memory-mapped registers and the like), which an access may
  // name only when its address lands exactly on them.
  bool IsFixedPlacement() const { return fixedPlacement_; }
  void SetFixedPlacement(bool on) { fixedPlacement_ = on; }
  bool TestFlag() const { return flag_; }
  void SetTestFlag(bool on) { flag_ = on; }

  // Made by the routine for its own use, without a symbol.
  bool IsTemporary() const { return symbol_ == nullptr; }
  // The node the analyses tied to the variable; copies of code carry it over.
  GoCvm* LinkedNode() const { return linkedNode_; }
  void SetLinkedNode(GoCvm* node) { linkedNode_ = node; }

  bool AddressEscapes() const { return escapes_; }
  void NoteAddressEscapes() { escapes_ = true; }

  // The declaration scope of the variable's symbol: the first one given sticks; null, or a
  // variable without symbol, clears it.
  GoScope* Scope() const { return scope_; }
  void SetScope(GoScope* scope) {
    if (!scope || !symbol_)
      scope_ = nullptr;
    else if (!scope_)
      scope_ = scope;
  }

private:
  uint32_t number_;
  PaSymbol* symbol_;
  PaType* type_;
  uint32_t subKey_;
  GoVariableSet ownSet_;
  GoVariableSet memberSet_;
  GoVar* clusterBase_ = nullptr;
  int32_t clusterPosition_ = 0;
  bool addressConstant_ = false;
  bool indirect_ = false;
  bool fixedPlacement_ = false;
  bool flag_ = false;
  bool escapes_ = false;
  GoScope* scope_ = nullptr;
  GoCvm* linkedNode_ = nullptr;
};

// The routine's variables, numbered from 1 in creation order; a symbol's variable under a
// sub-key is made on its first request.
class GoVarTab {
public:
  GoVar* CreateVariable(PaSymbol* symbol, PaType* type, uint32_t subKey = 0);
  GoVar* GetVariable(PaSymbol* symbol, uint32_t subKey = 0) const;
  GoVar* NewTemporary(PaType* type);
  GoVar* ByNumber(uint32_t number) const;
  size_t Count() const { return variables_.size(); }

private:
  std::vector<std::unique_ptr<GoVar>> variables_;
  // Looked up only, never walked: creation order lives in `variables_`.
  std::map<std::pair<const PaSymbol*, uint32_t>, GoVar*> bySymbol_;
};

class GoFunction {
public:
  explicit GoFunction(PaSymbol* symbol) : symbol_(symbol) {}
  PaSymbol* Symbol() const { return symbol_; }
  GoVarTab& Variables() { return variables_; }
  GoBlockList& Blocks() { return blocks_; }
  // A new empty access group, owned by the routine.
  GoAccessGroup* NewAccessGroup() { return accessGroups_.emplace_back(std::make_unique<GoAccessGroup>()).get(); }
  // The settings' first yes/no question: a dependent load of kind 88 then gets mode 1.
  bool DirectDependentLoads() const { return directDependentLoads_; }
  void SetDirectDependentLoads(bool on) { directDependentLoads_ = on; }
  // The routine's own copy of the optimization settings, made from its #pragma optimize.
  const GoOptimizeSettings& Settings() const { return settings_; }
  void SetSettings(const GoOptimizeSettings& settings) { settings_ = settings; }

  // The routine being optimized; null outside optimization.
  static GoFunction* Current() { return current_; }
  static void SetCurrent(GoFunction* function) { current_ = function; }

private:
  PaSymbol* symbol_;
  GoVarTab variables_;
  GoBlockList blocks_;
  std::vector<std::unique_ptr<GoAccessGroup>> accessGroups_;
  bool directDependentLoads_ = true;
  GoOptimizeSettings settings_;
  static inline GoFunction* current_ = nullptr;
};
