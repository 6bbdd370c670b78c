// What a variable answers the optimizer before its walks of a routine: whether its address may
// be in use (taken, an array or class object that turns into its address unmarked, a constant),
// whether it keeps a place of its own, and whether exception handling recorded objects for it.
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf_specific/objects/PaEnclosingObjects.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

namespace {

using VariableFacts = ObjectsFixture;

variable_entry* Variable(uint8_t storage) {
  variable_entry* record = alloc_variable(storage);
  record->type = cached_integer_type(ik_int);
  record->header.name = "v";
  return record;
}

TEST_F(VariableFacts, TheUseFlagStandsForEveryWayTheAddressCanBeInUse) {
  variable_entry* taken = Variable(2);
  taken->flags[0] |= vf0_address_taken;
  variable_entry* array = Variable(2);
  array->type = char_string_literal_type(4, 0);
  variable_entry* structure = Variable(1);
  structure->type = alloc_type(tk_struct);
  struct Case {
    const char* what;
    PaVariableSymbol* symbol;
    bool useFlag;
  } cases[] = {
      {"an automatic int", VariableSymbolFor(Variable(2)), false},
      {"a static int", VariableSymbolFor(Variable(1)), false},
      {"an int whose address is taken", VariableSymbolFor(taken), true},
      {"an array", VariableSymbolFor(array), true},
      {"a structure", VariableSymbolFor(structure), true},
      {"a constant", ConstantSymbolFor(alloc_constant(ck_integer)), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.symbol->UseFlag(), c.useFlag) << c.what;
}

TEST_F(VariableFacts, PinnedObjectsSitAtAnAddressInASectionOrInARegister) {
  struct Case {
    const char* what;
    uint8_t location;
    uint8_t reg;
    bool pinned;
  } cases[] = {
      {"unplaced", elk_none, 0, false},
      {"at an address", elk_absolute, 0, true},
      {"in a named segment", elk_segment, 0, false},
      {"in a named section", elk_section, 0, true},
      {"bound to a register", elk_none, 3, true},
  };
  for (const Case& c : cases) {
    variable_entry* record = Variable(1);
    record->location.kind = c.location;
    record->asm_register_number = c.reg;
    EXPECT_EQ(VariableSymbolFor(record)->IsPinned(), c.pinned) << c.what;
  }
  EXPECT_FALSE(ConstantSymbolFor(alloc_constant(ck_integer))->IsPinned());
}

TEST_F(VariableFacts, OnlyAVariableWithEnclosingObjectsHasAnAdapterEntry) {
  pa_reset_enclosing_objects();
  pa_set_enclosing_object_lookup([](const void* element) {
    return PaEnclosingObjectStep{static_cast<variable_entry*>(const_cast<void*>(element)), nullptr};
  });
  variable_entry* built = Variable(2);
  variable_entry* enclosing = Variable(2);
  variable_entry* other = Variable(2);
  pa_record_enclosing_objects(built, {0, 0}, {0, 0}, nullptr, enclosing);
  EXPECT_TRUE(VariableSymbolFor(built)->HasAdapterEntry());
  EXPECT_FALSE(VariableSymbolFor(enclosing)->HasAdapterEntry());
  EXPECT_FALSE(VariableSymbolFor(other)->HasAdapterEntry());
  pa_set_enclosing_object_lookup(nullptr);
  pa_reset_enclosing_objects();
  EXPECT_FALSE(VariableSymbolFor(built)->HasAdapterEntry());
}

}  // namespace
