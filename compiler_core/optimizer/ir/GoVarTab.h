// A function's variable table: it owns every variable of the function, gives each live
// variable a dense index (the data-flow sets are indexed by it), finds the real variable of
// a front-end symbol under a sub-key, parks variables that are no longer used and brings
// them back when they are asked for again. Variables made during a bulk operation wait as
// pending until it ends.
#pragma once

#include "compiler_core/optimizer/ir/GoVar.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PaSymbol;
class PaType;

class GoVarTab {
public:
  GoVarTab() = default;
  GoVarTab(const GoVarTab&) = delete;
  GoVarTab& operator=(const GoVarTab&) = delete;
  ~GoVarTab();

  // The live variable at the index; an index at or beyond the live count is an internal error.
  GoVar::Common* At(int32_t index) const;
  int32_t LiveCount() const { return static_cast<int32_t>(live_.size()); }
  // Among the variables of the symbol, the first of the sub-key; null when there is none.
  GoVar::Common* Find(const PaSymbol* symbol, uint32_t subKey) const;
  // Finds the variable of a variable symbol (bringing a parked one back) or makes it.
  GoVar::Common* CreateVariable(PaSymbol* symbol, uint32_t subKey = 0);
  GoVar* GetVariable(PaSymbol* symbol, uint32_t subKey = 0) { return CreateVariable(symbol, subKey); }
  // The variable of the source's symbol under the sub-key, typed as the source.
  GoVar::Common* CreateVariableFor(const GoVar& source, uint32_t subKey);
  // A new variable beside the source, of its symbol, sub-key, type, alias group and use flags.
  GoVar::Common* CloneVariable(const GoVar& source);
  // A new temporary of the type's data view; a pending one joins the live variables when the
  // bulk operation ends.
  GoVar::Common* NewTemporary(PaType* type, bool pending = false, int32_t kind = 0);
  // Pending: a part of the enclosing variable, named "???" without a name; a variable that
  // cannot have parts (a sub-variable) does not record it.
  GoVar::Common* NewSubVariable(GoVar::Common* enclosing, PaType* type, const std::string& name, int32_t offset);
  // Pending: the memory reached through the pointer variable, which records it.
  GoVar::Common* NewIndirectVariable(GoVar::Common* pointer, PaType* type, bool scanFlag);

  // Parks the variables that no mark keeps, once the table holds more than 96.
  void Compact();
  // The pending variables join the live ones, numbered after them: the end of every bulk
  // operation (variable splitting, indirect variables from pointer accesses).
  void AdmitPending();

  // Every variable ever made, in creation order (the serial is the position plus one).
  const std::vector<GoVar::Common*>& ByCreation() const { return created_; }
  // The variable of a serial; null for none.
  GoVar::Common* BySerial(uint32_t serial) const;
  const std::vector<GoVar::Common*>& Pending() const { return pending_; }
  size_t ParkedCount() const { return parked_.size(); }
  // The variable symbols each static initializer the alias classification walked refers to,
  // kept for the function's life: its data flow is rebuilt dozens of times per phase and the
  // initializers never change. Looked up only.
  std::map<const PaSymbol*, std::vector<PaSymbol*>>& InitializerReferences() { return initializerReferences_; }

private:
  GoVar::Common* Register(GoVar::Common* variable, std::vector<GoVar::Common*>& into);

  // Several variables per symbol, told apart by the sub-key, in creation order. Looked up
  // only, never walked: every walk over variables goes by index or serial.
  std::map<const PaSymbol*, std::vector<GoVar::Common*>> symbols_;
  std::vector<GoVar::Common*> live_;
  std::vector<GoVar::Common*> parked_;
  std::vector<GoVar::Common*> pending_;
  std::vector<GoVar::Common*> created_;
  std::map<const PaSymbol*, std::vector<PaSymbol*>> initializerReferences_;
};
