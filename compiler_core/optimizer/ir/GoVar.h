// The optimizer's variable model: every storage location the optimizer reasons about is a
// variable of the GoVar family, owned by its function's variable table (GoVarTab.h). A real
// variable stands for a front-end variable under a sub-key or for a temporary, a
// sub-variable for a part of another variable, an indirect variable for the memory reached
// through a pointer variable. Relations between variables live in the variables themselves.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

class GoAliasGroup;
class GoCvm;
class GoScope;
class PaSymbol;
class PaType;

// Variable numbers, walked in ascending order so that walks over a set are reproducible.
// Accesses name few variables each and are collected by the thousand: the small-set form
// keeps them off the heap.
class GoVariableSet {
public:
  void Add(uint32_t number) { numbers_.Insert(number); }
  void Add(const GoVariableSet& other) { numbers_.UnionWith(other.numbers_); }
  void Add(const SmallBitSet& other) { numbers_.UnionWith(other); }
  bool Contains(uint32_t number) const { return numbers_.Contains(number); }
  bool IsEmpty() const { return numbers_.Empty(); }
  const SmallBitSet& Numbers() const { return numbers_; }

private:
  SmallBitSet numbers_;
};

class GoVar {
public:
  class Common;
  class Composed;
  class Indirectable;
  class Indirect;
  class Sub;
  class Real;

  GoVar() = default;
  GoVar(const GoVar&) = delete;
  GoVar& operator=(const GoVar&) = delete;
  virtual ~GoVar() = default;

  virtual Common* CommonPart() = 0;
  virtual const Common* CommonPart() const = 0;
  virtual Sub* AsSub() { return nullptr; }
  virtual const Sub* AsSub() const { return nullptr; }
  virtual Indirect* AsIndirect() { return nullptr; }
  virtual const Indirect* AsIndirect() const { return nullptr; }
  virtual Real* AsReal() { return nullptr; }
  virtual const Real* AsReal() const { return nullptr; }
  virtual Real* RealPart() { return nullptr; }
  virtual PaSymbol* Symbol() const = 0;
  virtual uint32_t SubKey() const = 0;
  virtual PaType* Type() const = 0;
  virtual PaType* DeclaredType() const = 0;
  // The dense index in the variable table; -1 while parked.
  virtual int32_t Number() const = 0;
  // Whether the variable's address is used, or with `withSecond` also taken.
  virtual bool UseFlag(bool withSecond) const = 0;
  virtual bool IsPinned() const { return false; }
  virtual void SetAliasGroup(GoAliasGroup* group) = 0;
  virtual GoAliasGroup* AliasGroup() const = 0;
  virtual bool IsSingleBlock() const = 0;
  virtual bool HasSubVariables() const = 0;
  virtual SmallBitSet SubVariableNumbers() const = 0;
  virtual bool HasIndirectVariables() const = 0;
  // Every variable an access through this pointer may touch: the indirect variables and
  // their sub-variables.
  virtual SmallBitSet IndirectVariableNumbers() const = 0;
  virtual bool HasAliasingIndirects() const = 0;
  virtual SmallBitSet AliasingIndirectNumbers() const = 0;
  virtual Common* EnclosingVariable() const = 0;
  virtual bool IsIndirectMemory() const = 0;
  virtual bool ScanFlag() const = 0;
  virtual Common* PointerVariable() const = 0;
  virtual bool IsClusterMember(const GoVar* variable) const = 0;
  virtual bool IsLocal() const = 0;
  virtual bool IsTemporary() const = 0;
  virtual bool InUse() const = 0;
  virtual uint32_t Alignment() const = 0;
  virtual bool KindMark1() const = 0;
  virtual bool KindMark2() const = 0;

  // Use flag 0 of a real variable: the scalar and loop passes leave such a variable alone.
  bool TestFlag() const { return UseFlag(false); }
};

// The one part every variable has once, whatever its kind; it holds the number, types and
// marks, and gives the defaults of the operations the kinds override.
class GoVar::Common : public GoVar {
public:
  Common(PaType* type, int32_t number);

  Common* CommonPart() override { return this; }
  const Common* CommonPart() const override { return this; }
  PaType* Type() const override { return type_; }
  PaType* DeclaredType() const override { return declaredType_; }
  int32_t Number() const override { return number_; }
  bool IsSingleBlock() const override { return flags_ & 1; }
  bool HasSubVariables() const override { return false; }
  SmallBitSet SubVariableNumbers() const override { return {}; }
  bool HasIndirectVariables() const override { return false; }
  SmallBitSet IndirectVariableNumbers() const override { return {}; }
  bool HasAliasingIndirects() const override { return false; }
  SmallBitSet AliasingIndirectNumbers() const override { return {}; }
  Common* PointerVariable() const override { return nullptr; }
  bool IsClusterMember(const GoVar*) const override { return false; }
  bool InUse() const override { return flags_ & 2; }
  uint32_t Alignment() const override;
  bool KindMark1() const override { return false; }
  bool KindMark2() const override { return false; }

  virtual void SetType(PaType* type) { type_ = type; }
  virtual void SetDeclaredType(PaType* type) { declaredType_ = type; }
  virtual void SetUseFlags(bool flag0, bool flag1) = 0;
  virtual void AddSubVariable(Sub*) {}
  virtual void RemoveSubVariable(Sub*) {}
  virtual void AddIndirectVariable(Indirect*) {}
  virtual void RemoveIndirectVariable(Indirect*) {}
  // Setting the mark also marks what the variable is part of or reached through.
  virtual void SetInUse(bool mark);

  void SetNumber(int32_t number) { number_ = number; }
  void SetSingleBlock(bool flag) { flags_ = flag ? flags_ | 1 : flags_ & ~1; }
  bool TableMark() const { return flags_ & 4; }
  void SetTableMark() { flags_ |= 4; }
  Common* RelatedVariable() const { return relatedVariable_; }
  // Recording the one real variable an indirect variable's pointer points to also enters
  // the indirect variable among that variable's aliasing indirects, and takes it out of those
  // of the variable recorded before.
  void SetRelatedVariable(Common* variable);

  // The creation serial in the table, from 1, never renumbered: the IR text names variables
  // by it and every order of variables that reaches output or decisions uses it.
  uint32_t Serial() const { return serial_; }
  void SetSerial(uint32_t serial) { serial_ = serial; }

  // A member of a cluster knows the cluster's base variable and its offset in it.
  Real* ClusterBase() const { return clusterBase_; }
  int32_t PositionInCluster() const { return clusterPosition_; }
  // Whether the variable's symbol is an address constant, as the table found when it made it.
  bool HasAddressConstantSymbol() const { return addressConstant_; }
  void SetAddressConstantSymbol(bool on) { addressConstant_ = on; }
  // Variables placed by address (memory-mapped registers and the like), which an access may
  // name only when its address lands exactly on them.
  bool IsFixedPlacement() const { return fixedPlacement_; }
  void SetFixedPlacement(bool on) { fixedPlacement_ = on; }
  // The node the analyses tied to the variable; copies of code carry it over.
  GoCvm* LinkedNode() const { return linkedNode_; }
  void SetLinkedNode(GoCvm* node) { linkedNode_ = node; }
  bool AddressEscapes() const { return escapes_; }
  void NoteAddressEscapes() { escapes_ = true; }
  // The declaration scope of the variable's symbol: the first one given sticks; null, or a
  // variable without symbol, clears it.
  GoScope* Scope() const { return scope_; }
  void SetScope(GoScope* scope);

private:
  friend class GoVar::Real;
  PaType* type_;
  PaType* declaredType_;
  uint8_t flags_ = 2;
  int32_t number_;
  Common* relatedVariable_ = nullptr;
  uint32_t serial_ = 0;
  Real* clusterBase_ = nullptr;
  int32_t clusterPosition_ = 0;
  bool addressConstant_ = false;
  bool fixedPlacement_ = false;
  bool escapes_ = false;
  GoScope* scope_ = nullptr;
  GoCvm* linkedNode_ = nullptr;
};

// Orders variables by their creation serial, never by address.
struct GoVarSerialLess {
  bool operator()(const GoVar::Common* a, const GoVar::Common* b) const { return a->Serial() < b->Serial(); }
};

// A variable that can be split into sub-variables.
class GoVar::Composed : public virtual GoVar::Common {
public:
  // The most derived class builds the common part; this call is never the one that runs.
  Composed() : Common(nullptr, -1) {}
  bool HasSubVariables() const override { return subVariables_ != nullptr; }
  SmallBitSet SubVariableNumbers() const override;
  void AddSubVariable(Sub* sub) override;
  void RemoveSubVariable(Sub* sub) override;

private:
  std::unique_ptr<std::set<Sub*, GoVarSerialLess>> subVariables_;
};

// A variable whose value can serve as a pointer, with the indirect variables reached through it.
class GoVar::Indirectable : public virtual GoVar::Common {
public:
  // The most derived class builds the common part; this call is never the one that runs.
  Indirectable() : Common(nullptr, -1) {}
  bool HasIndirectVariables() const override { return indirectVariables_ != nullptr; }
  SmallBitSet IndirectVariableNumbers() const override;
  void AddIndirectVariable(Indirect* indirect) override;
  void RemoveIndirectVariable(Indirect* indirect) override;

private:
  std::unique_ptr<std::set<Indirect*, GoVarSerialLess>> indirectVariables_;
};

class GoVar::Indirect final : public GoVar::Composed {
public:
  Indirect(Common* pointer, PaType* type, int32_t number, bool scanFlag);
  Indirect* AsIndirect() override { return this; }
  const Indirect* AsIndirect() const override { return this; }
  PaSymbol* Symbol() const override { return nullptr; }
  uint32_t SubKey() const override { return pointer_->SubKey(); }
  bool UseFlag(bool withSecond) const override;
  void SetAliasGroup(GoAliasGroup*) override {}
  GoAliasGroup* AliasGroup() const override { return aliasGroup_; }
  Common* EnclosingVariable() const override { return nullptr; }
  bool IsIndirectMemory() const override { return true; }
  bool ScanFlag() const override { return scanFlag_; }
  Common* PointerVariable() const override { return pointer_; }
  bool IsLocal() const override { return false; }
  bool IsTemporary() const override { return false; }
  void SetUseFlags(bool, bool) override {}
  void SetInUse(bool mark) override;

private:
  Common* pointer_;
  GoAliasGroup* aliasGroup_;
  bool scanFlag_;
};

class GoVar::Sub final : public GoVar::Indirectable {
public:
  Sub(Common* enclosing, PaType* type, std::string name, int32_t offset, int32_t number);
  Sub* AsSub() override { return this; }
  const Sub* AsSub() const override { return this; }
  PaSymbol* Symbol() const override { return enclosing_->Symbol(); }
  uint32_t SubKey() const override { return enclosing_->SubKey(); }
  bool UseFlag(bool withSecond) const override { return enclosing_->UseFlag(withSecond); }
  void SetAliasGroup(GoAliasGroup*) override {}
  GoAliasGroup* AliasGroup() const override { return enclosing_->AliasGroup(); }
  Common* EnclosingVariable() const override { return enclosing_; }
  bool IsIndirectMemory() const override { return enclosing_->IsIndirectMemory(); }
  bool ScanFlag() const override { return enclosing_->ScanFlag(); }
  Common* PointerVariable() const override { return enclosing_->PointerVariable(); }
  bool IsLocal() const override { return enclosing_->IsLocal(); }
  bool IsTemporary() const override { return enclosing_->IsTemporary(); }
  void SetUseFlags(bool, bool) override {}
  void SetInUse(bool mark) override;

  const std::string& Name() const { return name_; }
  int32_t Offset() const { return offset_; }

private:
  Common* enclosing_;
  std::string name_;
  int32_t offset_;
};

class GoVar::Real final : public GoVar::Composed, public GoVar::Indirectable {
public:
  // A variable of a front-end variable symbol under a sub-key.
  Real(PaSymbol* symbol, int32_t number, uint32_t subKey);
  // A temporary of the type; the two kind marks tell temporaries of different makers apart.
  Real(PaType* type, int32_t number, bool kind1, bool kind2);

  Real* AsReal() override { return this; }
  const Real* AsReal() const override { return this; }
  Real* RealPart() override { return this; }
  PaSymbol* Symbol() const override { return symbol_; }
  uint32_t SubKey() const override { return subKey_; }
  bool UseFlag(bool withSecond) const override;
  bool IsPinned() const override;
  void SetAliasGroup(GoAliasGroup* group) override;
  GoAliasGroup* AliasGroup() const override { return aliasGroup_; }
  bool HasAliasingIndirects() const override { return aliasingIndirects_ != nullptr; }
  SmallBitSet AliasingIndirectNumbers() const override;
  Common* EnclosingVariable() const override { return nullptr; }
  bool IsIndirectMemory() const override { return false; }
  bool ScanFlag() const override { return false; }
  bool IsClusterMember(const GoVar* variable) const override;
  bool IsLocal() const override;
  bool IsTemporary() const override { return symbol_ == nullptr; }
  uint32_t Alignment() const override { return alignment_; }
  bool KindMark1() const override;
  bool KindMark2() const override { return realFlags_ & 8; }
  void SetType(PaType* type) override;
  void SetUseFlags(bool flag0, bool flag1) override;
  // Both use flags come from the symbol again when they are next read.
  void ResetUseFlagsFromSymbol() { useFlagsFromSymbol_ = symbol_ != nullptr; }

  void SetAlignment(uint32_t alignment) { alignment_ = alignment; }
  void AddAliasingIndirect(Indirect* indirect);
  void RemoveAliasingIndirect(Indirect* indirect);
  void AddClusterMember(Real* member, int32_t offset, uint32_t alignment);
  int32_t ClusterOffset(const Real* member) const;

private:
  std::unique_ptr<std::map<Real*, int32_t, GoVarSerialLess>> clusterMembers_;
  std::unique_ptr<std::set<Indirect*, GoVarSerialLess>> aliasingIndirects_;
  PaSymbol* symbol_;
  uint32_t subKey_;
  GoAliasGroup* aliasGroup_ = nullptr;
  // Bits 0 and 1 the use flags, bits 2 and 3 the kind marks.
  uint8_t realFlags_ = 0;
  // Set while the use flags and the first kind mark are still the symbol's: they are asked
  // of the front-end adapter only when read.
  bool useFlagsFromSymbol_ = false;
  uint32_t alignment_;
};

