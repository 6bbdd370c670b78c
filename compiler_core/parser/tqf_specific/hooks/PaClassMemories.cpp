// The memories of classes.
#include "compiler_core/parser/tqf_specific/hooks/PaClassMemories.h"

#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

// Finds the memory that a class declares in its own qualifiers and applies it to types and
// pointers. PaClassMemoryAttribute does the lookup, and the functions after it choose what to use
// when it finds nothing.
type_entry* PaTypeWithMemoryAttribute(type_entry* type, uint8_t memory) {
  return PaType::FrontEndTypeOf(pa_type_for(type)->WithMemoryAttribute(memory));
}

bool PaClassMemoryAttribute(type_entry* classType, uint8_t* memory) {
  if (type_is_error(classType) || !type_is_class(classType)) return false;
  const class_supplement* supplement = f_skip_typerefs(classType)->class_type.supplement;
  // The output is written just before answering true, so on false the caller's value is unchanged.
  if (!supplement || !(supplement->class_qualifiers.qualifiers & tq_memory)) return false;
  *memory = uint8_t(memory_attribute_of(supplement->class_qualifiers));
  return true;
}

uint8_t PaPointerMemoryAttribute(type_entry* classType) {
  uint8_t memory = 0;
  if (!PaClassMemoryAttribute(classType, &memory)) return uint8_t(PaType::DefaultHeapMemory());
  PaPointerType* pointer = PaVoidTypeOf()->WithMemoryAttribute(memory)->PointerToAsIs();
  // Read back from the pointer, since the memory it points into is what counts, not the number put
  // in.
  return pointer->PointedToType()->MemoryAttribute();
}

type_entry* PaTypeInClassMemory(type_entry* type) {
  // Tested first so that a memory named by the type wins over its class's.
  if (pa_type_for(type)->HasMemoryAttribute()) return type;
  uint8_t memory = 0;
  return PaClassMemoryAttribute(type, &memory) ? PaTypeWithMemoryAttribute(type, memory) : type;
}
