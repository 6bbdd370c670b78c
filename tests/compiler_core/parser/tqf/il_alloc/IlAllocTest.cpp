// IL entry prefixes and placement, and the defaults the entry allocators give.
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fixture for the allocator tests. The allocators read global state (current region, translation
// unit flag, prefix sizes), so each test moves that state with the two helpers before it
// allocates. The helpers are public because the lambdas in the case table call them through an
// IlAllocation reference, which protected access would not allow from a derived test class.
class IlAllocation : public IlMemoryFixture {
public:
  void enter_function_region() { set_current_il_region(function_region = new_region_number()); }
  // Sets the flag first and then recomputes the prefix sizes. The sizes are stored globally, so
  // the flag alone would leave the primary layout in force.
  void enter_secondary_unit() {
    in_secondary_translation_unit = true;
    set_il_prefix_sizes();
  }
protected:
  // Goes through char pointers so that the result is in bytes, whatever the entries are.
  static ptrdiff_t distance(const void* a, const void* b) {
    return static_cast<const char*>(b) - static_cast<const char*>(a);
  }
  int32_t function_region = 0;
};

TEST_F(IlAllocation, PrefixLayoutAndFlagsFollowTheUnitAndTheRegion) {
  struct Case {
    const char* name;
    void (*setup)(IlAllocation&);
    void* (*allocate)(size_t);
    ptrdiff_t step;  // an entry of 8 bytes and the prefix of the next
    uint8_t flags;
  };
  // Each step is 8 bytes of entry plus the next prefix: 24 means a 16-byte prefix, 32 a 24-byte
  // one in a secondary unit, and 16 an 8-byte one for an entry local to a function.
  const Case cases[] = {
      {"primary file scope", [](IlAllocation&) {}, alloc_il, 24, ief_file_scope},
      {"secondary file scope", [](IlAllocation& t) { t.enter_secondary_unit(); }, alloc_il, 32,
       ief_file_scope | ief_secondary_unit},
      {"local at file scope", [](IlAllocation&) {}, alloc_local_il, 24, ief_file_scope},
      {"local in a function", [](IlAllocation& t) { t.enter_function_region(); }, alloc_local_il, 16, 0},
      {"primary layout during a secondary unit", [](IlAllocation& t) { t.enter_secondary_unit(); },
       alloc_file_scope_il, 24, ief_file_scope},
      {"made while lowering", [](IlAllocation&) { il_lowering_active = true; }, alloc_local_il, 24,
       ief_file_scope | ief_lowering},
  };
  for (const Case& c : cases) {
    // The cases share the global state and some leave a flag set, so everything is put back before
    // each setup. The sizes are recomputed after the unit flag because they depend on it.
    in_secondary_translation_unit = false;
    il_lowering_active = false;
    set_il_prefix_sizes();
    set_current_il_region(file_scope_region_number);
    c.setup(*this);
    void* first = c.allocate(8);
    void* second = c.allocate(8);
    EXPECT_EQ(distance(first, second), c.step) << c.name;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 8, 0u) << c.name;
    EXPECT_EQ(il_entry_flags(first), c.flags) << c.name;
    // The link is read only for file-scope entries. An entry local to a function has a prefix 8
    // bytes smaller.
    if (c.flags & ief_file_scope) {
      EXPECT_EQ(il_entry_link(first), nullptr) << c.name;
    }
  }
  // The layout switched for one allocation is restored afterwards.
  EXPECT_EQ(il_prefix_size, 16u);
  // Here the stored size starts at 24, the allocation uses the 16-byte primary layout, and 24 must
  // be in force again afterwards.
  enter_secondary_unit();
  alloc_file_scope_il(8);
  EXPECT_EQ(il_prefix_size, 24u);
}

TEST_F(IlAllocation, PlacementLikeAnotherEntry) {
  void* file_scope_entry = alloc_il(8);
  enter_function_region();
  void* local_entry = alloc_local_il(8);
  // The function's region is current throughout, so the file-scope flags below come from the model
  // entry, or from its absence, and not from the current region.
  EXPECT_EQ(il_entry_flags(alloc_il_like(nullptr, 8)), ief_file_scope);
  EXPECT_EQ(il_entry_flags(alloc_il_like(local_entry, 8)), 0);
  EXPECT_EQ(il_entry_flags(alloc_il_like(file_scope_entry, 8)), ief_file_scope);
  enter_secondary_unit();
  void* secondary_entry = alloc_il(8);
  // A primary unit's entry keeps the primary layout while a secondary unit is processed.
  EXPECT_EQ(il_entry_flags(alloc_il_like(file_scope_entry, 8)), ief_file_scope);
  EXPECT_NE(StopReport([&] { alloc_il_like(secondary_entry, 8); })
                .find("alloc_il_like: secondary translation unit entry outside cross-unit correspondence"),
            std::string::npos);
}

TEST_F(IlAllocation, VariablesGoWhereTheirStorageLives) {
  enter_function_region();
  variable_entry* automatic = alloc_variable(2);
  variable_entry* file_static = alloc_variable(1);
  EXPECT_FALSE(in_file_scope_memory(automatic));
  EXPECT_TRUE(in_file_scope_memory(file_static));
  // Both variables draw on one number sequence although they live in different memory.
  EXPECT_EQ(file_static->number, automatic->number + 1);
  EXPECT_EQ(automatic->storage_kind, 2);
  EXPECT_EQ(automatic->second_kind, 3);
  EXPECT_EQ(automatic->flags[1], 0x40);
  EXPECT_EQ(automatic->header.flags_a, scfa_template_default);
  EXPECT_EQ(automatic->header.position.macro_map_value, -1);
}

TEST_F(IlAllocation, FreedTemplateArgumentsAreReusedFirst) {
  // Empties the global free list so that records freed earlier cannot be handed out in place of a
  // and b.
  template_arg_free_list = nullptr;
  template_arg_entry* a = alloc_template_arg(tak_type);
  template_arg_entry* b = alloc_template_arg(tak_nontype);
  a->next = b;
  free_template_arg_list(a);
  // The list is pushed in order, so its last record comes back first.
  EXPECT_EQ(alloc_template_arg(tak_template), b);
  EXPECT_EQ(b->kind, tak_template);
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(alloc_template_arg(tak_type), a);
  // Both freed records are in use again, so the list is empty and a different record must come
  // back.
  EXPECT_NE(alloc_template_arg(tak_type), a);
  EXPECT_NE(StopReport([] { alloc_template_arg(4); }).find("alloc_template_arg: bad kind"), std::string::npos);
}

TEST_F(IlAllocation, RoutinesAndTheirSpecialKinds) {
  language_dialect = ld_cplusplus;
  routine_entry* routine = alloc_routine();
  // The dialect is read when the routine is allocated. Going back to C here leaves the first
  // routine with 0x04 in flags[1], while the one allocated below gets 0.
  language_dialect = ld_ansi_c;
  EXPECT_EQ(routine->storage_kind, 3);
  EXPECT_EQ(routine->special_kind, rsk_ordinary);
  EXPECT_EQ(routine->operator_byte, 255);
  EXPECT_EQ(routine->flags[1], 0x04);
  EXPECT_EQ(routine->virtual_index, -1);
  EXPECT_EQ(alloc_routine()->flags[1], 0);
  // Stores a non-null pointer first, so that the check below proves that changing the kind clears
  // it.
  routine->special.structor.transient = routine;
  set_routine_special_kind(routine, rsk_destructor);
  EXPECT_EQ(routine->special.structor.transient, nullptr);
  EXPECT_EQ(routine->special_kind, rsk_destructor);
  EXPECT_NE(StopReport([&] { set_routine_special_kind(routine, 5); }).find("set_routine_special_kind: bad kind"),
            std::string::npos);
}

TEST_F(IlAllocation, LabelsOnlyInsideFunctions) {
  EXPECT_NE(StopReport([] { alloc_label(); }).find("alloc_label:"), std::string::npos);
  enter_function_region();
  label_entry* label = alloc_label();
  EXPECT_FALSE(in_file_scope_memory(label));
  EXPECT_EQ(label->header.flags_a, scfa_template_default | scfa_local);
  EXPECT_EQ(label->flags, 0x01);
}

TEST_F(IlAllocation, PragmaKinds) {
  // The values sit at the edges of the accepted ranges: 10 and 11 pass while 9 and 12 stop, 16 and
  // 18 pass while 15 and 17 stop, and 83 passes while 84 stops.
  for (uint8_t kind : {0, 10, 11, 16, 18, 73, 74, 83}) EXPECT_EQ(alloc_pragma(kind, nullptr)->kind, kind);
  for (uint8_t kind : {1, 9, 12, 15, 17, 84})
    EXPECT_NE(StopReport([&] { alloc_pragma(kind, nullptr); }).find("alloc_pragma: bad pragma kind"), std::string::npos)
        << int(kind);
}

TEST_F(IlAllocation, StringsGoToRegionZeroOrTheFileScope) {
  char* in_region_zero = alloc_il_string(0, "abc");
  char* in_file_scope = alloc_il_string(file_scope_region_number, "def");
  EXPECT_STREQ(in_region_zero, "abc");
  EXPECT_STREQ(in_file_scope, "def");
  EXPECT_TRUE(in_file_scope_memory(in_file_scope));
  enter_function_region();
  // A function's region is refused even while it is the current one.
  EXPECT_NE(StopReport([&] { alloc_il_string(function_region, "x"); }).find("alloc_il_string: bad region"),
            std::string::npos);
}

TEST_F(IlAllocation, RecordDefaults) {
  macro_table_node* node = alloc_macro_table_node();
  for (const macro_table_slot& slot : node->slots) ASSERT_EQ(slot.minus_one, -1);
  asm_operand_entry* operand = alloc_asm_operand();
  EXPECT_EQ(operand->minus_one, -1);
  EXPECT_EQ(operand->end.macro_map_value, -1);
  decl_source_ranges* ranges = alloc_decl_source_ranges(true);
  EXPECT_EQ(ranges->ranges[2].end.macro_map_value, -1);
  entry_list_element* element = alloc_entry_list_element(nullptr, node, 7);
  EXPECT_EQ(element->entry, node);
  EXPECT_EQ(element->word, 7u);
  source_line_run* run = alloc_source_line_run();
  EXPECT_EQ(run->last_seq, open_seq);
}

TEST_F(IlAllocation, RegionSwitches) {
  // Starts at -1 so that the 0 expected next must have been written by the call.
  int32_t saved = -1;
  switch_to_file_scope_region(&saved);
  EXPECT_EQ(saved, 0);  // already current: nothing to restore
  enter_function_region();
  switch_to_file_scope_region(&saved);
  EXPECT_EQ(saved, function_region);
  EXPECT_EQ(curr_il_region, file_scope_region_number);
  int32_t nested = -1;
  // A nested switch saves 0, and restoring 0 changes nothing. Only the outer restore, which holds
  // the function's number, leaves the file scope, so switches can nest.
  switch_to_file_scope_region(&nested);
  restore_il_region(nested);
  EXPECT_EQ(curr_il_region, file_scope_region_number);
  restore_il_region(saved);
  EXPECT_EQ(curr_il_region, function_region);
  EXPECT_NE(StopReport([] { new_il_region(2, 0, nullptr); }).find("new_il_region: bad scope kind"), std::string::npos);
  EXPECT_NE(StopReport([] { new_il_region(function_body_scope_kind, 0, nullptr); }).find("pa_record_il_scope: hook not installed"),
            std::string::npos);
}

}  // namespace
