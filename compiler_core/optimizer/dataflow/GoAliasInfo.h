// The alias answers of one function: which of its variables an indirect access, a call or an
// inline assembly statement may read or write. A data-flow computation classifies the
// variables into eight sets once and then asks; answers are variable numbers of that moment.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class GoAliasGroup;
class GoAsmArgCvm;
class GoAsmCvm;
class GoCallCvm;
class GoExprCvm;
struct GoFunctionEffects;
class GoFunction;
class GoIndExprCvm;
class GoVar;
class GoVarTab;
class PaSymbol;
class PaType;

// Whether an access of type `access` may touch an object of type `object`: the same type up
// to qualifiers and signedness, or an aggregate on either side (arrays count by element).
bool GoAliasTypesMayAlias(PaType* object, PaType* access);

class GoAliasInfo {
public:
  // Type-based answers need flag 25 and no pointer conversion that defeats them (`typeSafe`).
  explicit GoAliasInfo(GoFunction& function, bool typeSafe = true);
  GoAliasInfo(const GoAliasInfo&) = delete;
  GoAliasInfo& operator=(const GoAliasInfo&) = delete;

  // Classifies the variables (the variables of symbols that read-only initializers point at
  // are made first) and unites the observable set into `out`. `exposure` takes a taken address
  // as exposing, not only a used one.
  void CollectStaticReferences(SmallBitSet& out, bool exposure);

  // The address-exposed variables an access of the group may touch; without a group (or
  // before groups exist) all address-exposed ones.
  const SmallBitSet& GroupSet(GoAliasGroup* group) const;
  // The variables an access of the type may touch; cached.
  const SmallBitSet& TypeAccessSet(PaType* type);
  // What an indirect access may touch.
  void ExpressionAccess(SmallBitSet& out, GoAliasGroup* group, const GoIndExprCvm* node);
  // What the call may read and write (a null call: some routine nobody describes); `clobber`
  // says the call may touch memory no variable names. A direct call of a routine described as
  // touching no state reads and writes what its arguments point at (and errno unless excluded);
  // one of a routine summarised from its code what the summary names.
  void CallEffects(const GoCallCvm* call, SmallBitSet& reads, SmallBitSet& writes, uint8_t& clobber);
  void AsmEffects(const GoAsmCvm& node, SmallBitSet& reads, SmallBitSet& writes, uint8_t& clobber);
  void AsmArgumentEffect(const GoAsmArgCvm& argument, SmallBitSet& reads, SmallBitSet& writes, uint8_t& clobber);
  // Adds the indirect variables that a direct access of the variable may touch too: the memory
  // behind a pointer is that variable whenever the pointer may hold its address.
  void AddIndirectAliases(SmallBitSet& out, const GoVar& variable) const;
  // Adds the memory tied to each variable of the set: what may touch a variable may touch the
  // memory behind the pointers that reach only it.
  void AddTiedMemory(SmallBitSet& out) const;
  // Forgets the per-type and per-callee answers.
  void ClearCaches() {
    typeSets_.clear();
    summarySets_.clear();
  }

  const SmallBitSet& AddressExposed() const { return addressExposed_; }
  const SmallBitSet& Visible() const { return visible_; }
  const SmallBitSet& Observable() const { return observable_; }
  const SmallBitSet& ReadOnly() const { return readOnly_; }
  const SmallBitSet& VariableSet() const { return indirect_; }
  const SmallBitSet& IndirectlyObservable() const { return indirectlyObservable_; }
  const SmallBitSet& Special() const { return special_; }
  bool TypeBased() const { return typeBased_; }

private:
  void WalkReadOnlyInitializers();
  void ClassifyVariable(uint32_t number, bool exposure, SmallBitSet& ungrouped);
  // The errno variable of the visible ones, when the function has one.
  void AddErrno(SmallBitSet& writes) const;
  // What a described routine may reach through the argument of the list cell.
  SmallBitSet ArgumentTargets(const GoExprCvm& cell);
  void SummaryEffects(const GoFunctionEffects& summary, SmallBitSet& reads, SmallBitSet& writes, uint8_t& clobber);
  // The visible variables of the symbols (parts with their whole) and, when there are any, the
  // memory behind this function's pointers; with `anyMemory` everything a call nobody
  // describes may touch.
  SmallBitSet SummarySet(const std::vector<PaSymbol*>& symbols, bool anyMemory) const;

  GoFunction& function_;
  GoVarTab& varTab_;
  bool typeBased_;
  bool groupsExist_ = false;
  SmallBitSet addressExposed_;
  SmallBitSet visible_;
  SmallBitSet observable_;
  SmallBitSet readOnly_;
  SmallBitSet privateObjects_;
  SmallBitSet indirect_;
  SmallBitSet indirectMemory_;
  SmallBitSet indirectlyObservable_;
  SmallBitSet special_;
  // Looked up only; the group sets are united in variable order, never walked by address.
  std::map<const GoAliasGroup*, SmallBitSet> groupSets_;
  std::map<const PaType*, SmallBitSet> typeSets_;
  // What each summary gives, looked up only.
  std::map<const GoFunctionEffects*, std::pair<SmallBitSet, SmallBitSet>> summarySets_;
  // The variables with tied memory, by number, with that memory's numbers.
  std::vector<std::pair<uint32_t, SmallBitSet>> tied_;
};
