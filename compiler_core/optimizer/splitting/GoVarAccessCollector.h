// One refinement step's view of a function's variables: a walk over every statement records,
// per variable, the direct accesses that name it and the places its address escapes; each
// variable then gets its use summary from that record and, at the medium level and above, an
// aggregate used only part by part is replaced by one variable per part. The record lives for
// the step only.
#pragma once

#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/splitting/GoVarAccessInfo.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class GoBasicBlock;
class GoCvm;
class GoExprCvm;
class GoFunction;
class GoMakerBase;
class GoVarAddrCvm;
class PaType;

// Whether the address, through conversions and additions, only serves as the address of a
// direct access (or of an assembly output, or is a statement's whole value).
bool GoIsAccessBase(const GoVarAddrCvm& address);

// Whether a pointer converted from `from` to `to` still reaches only objects the type-based
// answers allow: to an array's element, to bytes, between functions, to the same or void, or to
// an integer of the size and pointer-ness of what it pointed to.
bool GoIsTypeSafePointerCast(PaType* from, PaType* to);

class GoVarAccessCollector {
public:
  GoVarAccessCollector(GoFunction& function, GoMakerBase& maker);

  // Records the accesses of every statement of the blocks chained from `first`; with `high`,
  // then drops the address uses of the local arrays only their own pointers reach.
  void Collect(GoBasicBlock* first, bool high);
  // False once a pointer conversion made the type-based alias answers unsafe.
  bool TypeSafe() const { return typeSafe_; }
  // Gives the variable its use flags and single-block flag; with `split`, replaces an
  // aggregate by its parts where it can, else gives a structure's fields accessed apart
  // sub-variables. Answers whether the statements changed.
  bool Summarize(GoVar::Common& variable, bool split);

  // The record of the variable; null when no access named it.
  GoVarAccessInfo* Find(const GoVar& variable);
  // A new copy statement's store and load, recorded as a write and a read of their variables.
  void RegisterCopy(GoIndExprCvm& store);
  // Forgets both records of a copy statement about to go.
  void UnregisterCopy(GoIndExprCvm& store);
  // The sub-variables of the variable in the table, in table order.
  std::vector<GoVar::Sub*> PartsOf(const GoVar::Common& variable) const;
  // Every recorded access of the sub-variable goes back to its whole, at the sub-variable's
  // offset, and the whole no longer has it.
  void DissolveSubVariable(GoVar::Sub& part);
  // The access of the whole that the part covers exactly now names the part, and is recorded
  // as the part's.
  void MoveToPart(GoIndExprCvm& node, GoVar::Sub& part);
  // Whether the node belongs to a statement a replacement of this step rewrote.
  bool WasRewritten(const GoCvm& node) const;
  void NoteRewritten(const GoCvm& node);

  GoFunction& Function() { return function_; }
  GoMakerBase& Maker() { return maker_; }

private:
  GoVarAccessInfo& Info(const GoVar& variable);
  void VisitAddress(const GoVarAddrCvm& address);
  void VisitAccess(const GoBasicBlock* block, GoIndExprCvm& access);
  void VisitConversion(const GoExprCvm& conversion);

  GoFunction& function_;
  GoMakerBase& maker_;
  std::map<const GoVar::Common*, GoVarAccessInfo, GoVarSerialLess> accesses_;
  // Creation numbers: a set of node addresses could take a new node for a deleted one.
  std::set<uint64_t> rewritten_;
  bool typeSafe_ = true;
};
