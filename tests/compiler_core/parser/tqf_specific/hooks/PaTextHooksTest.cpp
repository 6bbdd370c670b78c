// What the front end's texts of entities ask of the adapter: where a variable is placed, and
// keywords of memories the target has not named.
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaTextHooks.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TextHooks : public ObjectsFixture {
protected:
  TextHooks() { PaInstallTextHooks(); }
};

TEST_F(TextHooks, AVariableShowsWhereItIsPlaced) {
  struct Case {
    uint8_t kind;
    const char* name;
    bool shown;
    uint8_t placement;
  } cases[] = {
      {elk_none, nullptr, false, 0},
      {elk_absolute, nullptr, true, plk_address},
      {elk_segment, "DATA16_Z", true, plk_section},
      {elk_section, "A", true, plk_text},
      // A segment placement whose name was lost shows nothing.
      {elk_segment, nullptr, false, 0},
  };
  for (const Case& c : cases) {
    variable_entry* variable = alloc_variable(1);
    variable->location = {c.kind, 0x5000, c.name};
    entity_placement placement{};
    EXPECT_EQ(pa_entity_placement(variable, iek_variable, &placement), c.shown) << int(c.kind);
    if (!c.shown) continue;
    EXPECT_EQ(placement.kind, c.placement);
    if (c.kind == elk_absolute) EXPECT_EQ(placement.address, 0x5000u);
    else EXPECT_STREQ(placement.text, c.name);
  }
  // Routines are placed by the target itself.
  entity_placement placement{};
  EXPECT_FALSE(pa_entity_placement(alloc_routine(), iek_routine, &placement));
}

TEST_F(TextHooks, MemoriesWithoutAKeywordShowNothing) {
  pa_register_memory_keyword("__near", near_memory, true, nullptr);
  EXPECT_STREQ(pa_memory_attribute_keyword(near_memory), "__near");
  EXPECT_STREQ(pa_memory_attribute_keyword(near_memory + 1), "");
}

}  // namespace
