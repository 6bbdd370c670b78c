// What the optimizer's variable model asks of a variable symbol before its own walks of the
// routine know better: whether the variable's address may be in use, whether the object keeps
// a place of its own, and whether the adapter keeps records of it.
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf_specific/objects/PaEnclosingObjects.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

// An object at a fixed address or in a named section is memory the program shares with
// hardware or other code; one bound to a register lives there.
bool PaVarSymbolTQF::IsPinned() const {
  variable_entry* variable = VariableRecord();
  if (!variable) return false;
  return variable->location.kind == elk_absolute || variable->location.kind == elk_section ||
         variable->asm_register_number != 0;
}

// The front end marks the variables whose address an expression takes, but an array (alone or
// inside a class object) turns into its address without the mark; a constant is only ever used
// through its address.
bool PaVarSymbolTQF::UseFlag() const {
  variable_entry* variable = VariableRecord();
  if (!variable || (variable->flags[0] & vf0_address_taken)) return true;
  PaType* type = Type();
  return type && type->AsAggregate();
}

// Only a definition records the storage class it wrote; a declaration keeps the kind it was
// made with, which counts as none.
bool PaVarSymbolTQF::ObjectKindSet() const {
  variable_entry* variable = VariableRecord();
  return variable && variable->second_kind != 0 && variable->second_kind != 3;
}

bool PaVarSymbolTQF::HasAdapterEntry() const {
  return pa_enclosing_objects(const_cast<PaVarSymbolTQF*>(this)) != nullptr;
}
