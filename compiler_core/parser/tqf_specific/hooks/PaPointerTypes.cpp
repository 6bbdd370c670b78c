// Pointer types the front end asks the adapter for.
#include "compiler_core/parser/tqf_specific/hooks/PaPointerTypes.h"

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/hooks/PaFrontEndHooks.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

PaIntegerType* index_type_of(type_entry* pointer) {
  if (type_is_error(pointer) || !type_is_pointer_not_reference(pointer)) return nullptr;
  return pa_type_for(pointer)->PointerIndexType();
}

type_entry* front_end_type(PaType* type) { return type ? PaType::FrontEndTypeOf(type) : cached_error_type(); }

}  // namespace

type_entry* PaPointerIndexType(type_entry* pointer) { return front_end_type(index_type_of(pointer)); }

type_entry* PaSizeTypeForPointer(type_entry* pointer) {
  PaIntegerType* index = index_type_of(pointer);
  return front_end_type(index ? index->UnsignedType() : nullptr);
}

bool PaIsPointerToVoid(type_entry* type) {
  if (type_is_error(type) || !type_is_pointer_not_reference(type)) return false;
  return pa_type_for(type)->PointedToType()->WithoutMemoryAttribute()->AsVoid() != nullptr;
}

bool PaIsPointerToVoidIn(type_entry* type, uint8_t memory) {
  if (!PaIsPointerToVoid(type)) return false;
  PaType* pointee = pa_type_for(type)->PointedToType();
  return pointee->HasMemoryAttribute() && pointee->MemoryAttribute() == memory;
}

type_entry* PaPointerToVoid() { return PaType::FrontEndTypeOf(PaVoidTypeOf()->PointerTo()); }

type_entry* PaPointerToVoidIn(uint8_t memory) { return PaPointerToIn(cached_void_type(), memory); }

type_entry* PaPointerToIn(type_entry* type, uint8_t memory) {
  return PaType::FrontEndTypeOf(pa_type_for(type)->WithMemoryAttribute(memory)->PointerTo());
}

type_entry* PaPointerToIntegerIn(uint8_t memory) {
  type_entry* void_in_memory = PaType::FrontEndTypeOf(PaVoidTypeOf()->WithMemoryAttribute(memory));
  return PaPointerToIn(cached_integer_type(PaSizeIntKindForType(void_in_memory)), memory);
}
