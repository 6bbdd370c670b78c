// The memory the target gives a declaration that wrote none. The entity's type carries it for
// the back end, but redeclarations compare what the declarations wrote: a declaration that
// writes no memory, or the one given, agrees, and the target gives the memory again when it
// checks the new declaration.
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

int16_t memory_of(type_entry* type) {
  PaType* object = pa_type_for(type);
  return object->HasMemoryAttribute() ? object->MemoryAttribute() : -1;
}

}  // namespace

void PaSymbolTQF::NoteCheckedType(type_entry* declared, type_entry* checked) {
  int16_t written = memory_of(declared);
  if (written >= 0 && written == givenMemory_) return;
  givenMemory_ = written < 0 ? memory_of(checked) : -1;
}

type_entry* PaSymbolTQF::TypeAsWritten(type_entry* type) const {
  if (!type || givenMemory_ < 0 || memory_of(type) != givenMemory_) return type;
  return pa_type_for(type)->WithoutMemoryAttribute()->FrontEndType();
}
