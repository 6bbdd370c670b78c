// Front-end types as the STM8 back end sees them, for the calling convention and the function
// descriptions: an STM8-like target description handed to the type map, so that types have
// their STM8 type codes, and makers of the types the tests need.
#pragma once

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf_specific/handover/PaTypeMapHandOver.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"
#include "tests/compiler_core/parser/tqf_specific/setup/Stm8LikeDescription.h"

class TaTypesFixture : public ObjectsFixture, protected Stm8LikeDescription {
protected:
  TaTypesFixture() {
    PaInit setup = Fresh();
    Describe(setup);
    PaHandOverTypeMap(setup);
    register_type_attribute(PaAttributeKind::Function, "__interrupt", 0);
    register_type_attribute(PaAttributeKind::Function, "__monitor", 1);
    register_type_attribute(PaAttributeKind::Function, "__task", 3);
  }

  static PaType* Char() { return integer(ik_char); }
  static PaType* Int() { return integer(ik_int); }
  static PaType* Long() { return integer(ik_long); }
  static PaType* Float() { return of(cached_float_type(fk_float)); }
  static PaType* Void() { return of(cached_void_type()); }
  // A pointer into the memory: 4 __tiny (1 byte), 5 __near (2), 6 __far (3).
  static PaType* PointerInto(uint8_t memory) {
    type_entry* pointer = alloc_type(tk_pointer);
    pointer->pointer.pointed_to_type = Char()->WithMemoryAttribute(memory)->FrontEndType();
    pointer->size = memory == 4 ? 1 : memory == 5 ? 2 : 3;
    return of(pointer);
  }
  static PaType* Struct(uint64_t size) { return of(structure_of(tk_struct, size, 1, {})); }
  static PaType* FunctionReturning(PaType* result) {
    type_entry* routine = alloc_type(tk_routine);
    routine->routine.return_type = result->FrontEndType();
    return of(routine);
  }
};
