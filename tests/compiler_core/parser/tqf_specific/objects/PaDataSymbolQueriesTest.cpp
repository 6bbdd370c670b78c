// The back end's questions of data symbols: the built-in data-object attributes, the section a
// variable is placed in, and which static data starts out all zeros.
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds variable records directly with the allocator, wraps them with VariableSymbolFor and
// checks what the data-symbol queries answer. The constructor registers the attribute keywords and
// the target's int before a test body runs, and the bodies then put attributes on records by
// number. The second test also flips a global front-end switch, so its expectations depend on the
// order of its statements.
class DataSymbolQueries : public ObjectsFixture {
protected:
  DataSymbolQueries() {
    for (auto [text, number] : {std::pair{"__no_init", 0u}, {"__persistent", 3u}, {"__ro_placement", 4u}})
      pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, text, number, true, true, nullptr, false,
                          false);
    // Initial values are measured in the target's bytes of their type.
    PaTypeToOther::Instance().RegisterInteger(integer(ik_int), 3, &int16);
  }
  // The last test clears this switch, which belongs to the whole process, so it is set again here
  // for whatever test runs next, even after a failed expectation.
  ~DataSymbolQueries() override { FrontEndSwitches().explicitZeroOptimization = true; }

  static variable_entry* variable(uint8_t storage, type_entry* type = cached_integer_type(ik_int)) {
    variable_entry* record = alloc_variable(storage);
    record->type = type;
    return record;
  }
  static variable_entry* initialized(uint64_t value) {
    variable_entry* record = variable(1);
    constant_entry* constant = alloc_constant(ck_integer);
    integer_constant_of_kind(constant, value, ik_int);
    record->init_kind = 1;
    record->initializer = constant;
    return record;
  }
  static void set(variable_entry* record, uint32_t attribute) {
    pa_set_object_attribute(record->object_attributes, PaAttributeKind::Data, attribute);
  }

  // Registered by address in the constructor, so it must be a member that lives through the test
  // body.
  SsIntegralType int16{16, true};
};

TEST_F(DataSymbolQueries, AttributesAndPlacement) {
  variable_entry* persistent = variable(1);
  set(persistent, 3);
  variable_entry* read_only = variable(1);
  set(read_only, 4);
  // Its const comes from the type and it has no attribute, while read_only has attribute 4 and a
  // plain int type, so the two halves of IsConstOrRoPlacement are checked apart.
  variable_entry* constant = variable(1, of(cached_integer_type(ik_int))->AddConst()->FrontEndType());
  variable_entry* plain = variable(1);
  EXPECT_TRUE(IsPersistent(VariableSymbolFor(persistent)));
  EXPECT_FALSE(IsRoPlacement(VariableSymbolFor(persistent)));
  EXPECT_TRUE(HasDataObjectAttribute(VariableSymbolFor(read_only), 4));
  EXPECT_TRUE(IsConstOrRoPlacement(VariableSymbolFor(read_only)));
  EXPECT_TRUE(IsConstOrRoPlacement(VariableSymbolFor(constant)));
  EXPECT_FALSE(IsConstOrRoPlacement(VariableSymbolFor(plain)));
  // Routines and constants have no data-object attributes of a variable.
  EXPECT_FALSE(IsPersistent(FunctionSymbolFor(alloc_routine())));
  EXPECT_FALSE(IsConstOrRoPlacement(ConstantSymbolFor(alloc_constant(ck_integer))));

  plain->location = {elk_section, 0, "FAST"};
  EXPECT_STREQ(PlacedSectionName(VariableSymbolFor(plain)), "FAST");
  // The kind of location decides: a segment gives null although its name is filled in just as a
  // section's is.
  persistent->location = {elk_segment, 0, "DATA"};
  EXPECT_EQ(PlacedSectionName(VariableSymbolFor(persistent)), nullptr);
}

TEST_F(DataSymbolQueries, StaticDataOfZerosOnly) {
  variable_entry* no_init = variable(1);
  set(no_init, 0);
  // Differs from the row initialized to 0 by the named segment alone, which is enough to turn the
  // answer to false.
  variable_entry* zero_in_segment = initialized(0);
  zero_in_segment->default_segment = "DATA";
  struct Case {
    const char* what;
    variable_entry* record;
    bool zeros;
  } cases[] = {
      {"without initializer", variable(1), true},
      {"automatic", variable(2), false},
      {"__no_init", no_init, false},
      {"initialized to 0", initialized(0), true},
      {"initialized to 5", initialized(5), false},
      {"0 in a named segment", zero_in_segment, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsZeroInitializedData(*VariableSymbolFor(c.record)), c.zeros) << c.what;
  // Without the optimization of explicit zeros they are initialized data like any other value.
  FrontEndSwitches().explicitZeroOptimization = false;
  // initialized(0) counted as zeros in the table above; with the switch off it no longer does,
  // while a variable without initializer still does.
  EXPECT_FALSE(IsZeroInitializedData(*VariableSymbolFor(initialized(0))));
  EXPECT_TRUE(IsZeroInitializedData(*VariableSymbolFor(variable(1))));
}

}  // namespace
