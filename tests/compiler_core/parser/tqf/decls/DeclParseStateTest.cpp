// The declaration parse state: every state starts as a copy of the blank one, and the reset
// between declarators clears the declarator's part while keeping the specifiers' part.
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class DeclParseState : public IlMemoryFixture {
protected:
  DeclParseState() { decl_parse_state_one_time_init(); }

  static source_position At(uint32_t seq, uint16_t column) { return {seq, column, seq, column, -1}; }
  static type_entry* Type(uintptr_t n) { return reinterpret_cast<type_entry*>(n * 16); }
};

TEST_F(DeclParseState, StartsFromTheBlankStateWhateverTheLastDeclarationLeft) {
  decl_parse_state first;
  init_decl_parse_state(&first, At(3, 1));
  first.specifier_flags = dsf_type_given | dsf_inline;
  first.specified_storage_class = dsc_static;
  first.specifier_qualifiers = add_qualifiers(first.specifier_qualifiers, tq_const);
  first.context_flags_4 = dc4_stop_tokens;
  first.declarator_attributes.head = reinterpret_cast<attribute_entry*>(&first);

  decl_parse_state second;
  init_decl_parse_state(&second, At(9, 4));
  EXPECT_EQ(second.start_position.seq, 9u);
  EXPECT_EQ(second.specifier_flags, 0u);
  EXPECT_EQ(second.context_flags_4, 0);
  EXPECT_EQ(second.declarator_attributes.head, nullptr);
  EXPECT_TRUE(no_qualifiers(second.specifier_qualifiers));
  EXPECT_EQ(second.specified_storage_class, dsc_none);
  EXPECT_EQ(second.effective_storage_class, dsc_none);
  EXPECT_EQ(second.pending_actions, nullptr);
  for (const source_position& p : {second.type_specifier_position, second.declarator_start_position,
                                   second.qualifier_position, second.storage_position, second.asm_name_position,
                                   second.attribute_record.location.position})
    EXPECT_EQ(p.macro_map_value, -1);  // the null position, not a zero-filled one
  for (const source_range& r : second.source_ranges) EXPECT_EQ(r.end.macro_map_value, -1);
  EXPECT_EQ(blank_decl_parse_state.start_position.seq, 0u);
}

TEST_F(DeclParseState, ResetKeepsTheSpecifiersAndClearsTheDeclarator) {
  decl_parse_state s;
  init_decl_parse_state(&s, At(1, 1));
  s.specifier_type = Type(1);
  s.specified_storage_class = dsc_extern;
  s.specifier_flags = dsf_type_given;
  s.specifier_qualifiers = add_qualifiers(s.specifier_qualifiers, tq_const);
  s.context_flags_3 = dc3_namespace_scope;
  s.context_flags_5 = dc5_pop_linkage_spec | dc5_no_prior_entity | dc5_no_element_checks;
  s.context_flags_1 = dc1_is_definition | dc1_member;
  s.context_flags_2 = dc2_template_argument | dc2_dimension_mode;
  // What the first declarator left behind.
  s.declarator_flags = drf_declarator_id | drf_derived_parts;
  s.declarator_start_position = At(1, 5);
  s.declarator_type = Type(2);
  s.declared_type = Type(3);
  s.effective_storage_class = dsc_static;
  s.asm_name = "x";
  s.requested_alignment = 4;
  s.declarator_output = 7;

  reset_state_for_next_declarator(&s);
  EXPECT_EQ(s.declarator_flags, 0u);
  EXPECT_FALSE(has_position(&s.declarator_start_position));
  EXPECT_EQ(s.declarator_type, Type(1));
  EXPECT_EQ(s.declared_type, Type(1));
  EXPECT_EQ(s.effective_storage_class, dsc_extern);
  EXPECT_EQ(s.asm_name, nullptr);
  EXPECT_EQ(s.requested_alignment, 0);
  EXPECT_EQ(s.declarator_output, 0u);
  EXPECT_EQ(s.context_flags_1, dc1_member | dc1_recheck_attributes);
  EXPECT_EQ(s.context_flags_2, dc2_template_argument);
  EXPECT_EQ(s.context_flags_5, dc5_pop_linkage_spec | dc5_no_element_checks);
  // The specifiers' part stays for the next declarator.
  EXPECT_EQ(s.specifier_type, Type(1));
  EXPECT_EQ(s.specifier_flags, dsf_type_given);
  EXPECT_TRUE(qualifiers_intersect(s.specifier_qualifiers, tq_const));
  EXPECT_EQ(s.context_flags_3, dc3_namespace_scope);
}

TEST_F(DeclParseState, ResetAfterATrailingReturnGoesBackToTheAutoPlaceholder) {
  decl_parse_state s;
  init_decl_parse_state(&s, At(1, 1));
  s.auto_placeholder = Type(5);
  s.specifier_type = Type(6);  // the trailing return type replaced the placeholder
  s.context_flags_2 = dc2_trailing_return;
  s.trailing_return_position = At(1, 20);

  reset_state_for_next_declarator(&s);
  EXPECT_EQ(s.specifier_type, Type(5));
  EXPECT_EQ(s.declared_type, Type(5));
  EXPECT_EQ(s.context_flags_2 & dc2_trailing_return, 0);
  EXPECT_FALSE(has_position(&s.trailing_return_position));
}

std::vector<int> action_log;

TEST_F(DeclParseState, PendingActionsRunOnceInOrderAndMayNotQueueMore) {
  action_log.clear();
  decl_parse_state s;
  init_decl_parse_state(&s, At(1, 1));
  add_pending_decl_action(&s, [](decl_parse_state*, pending_decl_action*) { action_log.push_back(1); });
  add_pending_decl_action(&s, [](decl_parse_state*, pending_decl_action*) { action_log.push_back(2); });
  run_pending_actions(&s);
  EXPECT_EQ(action_log, (std::vector<int>{1, 2}));
  EXPECT_EQ(s.pending_actions, nullptr);
  run_pending_actions(&s);
  EXPECT_EQ(action_log.size(), 2u);

  add_pending_decl_action(&s, [](decl_parse_state* state, pending_decl_action*) {
    add_pending_decl_action(state, [](decl_parse_state*, pending_decl_action*) {});
  });
  std::string stop = StopReport([&] { run_pending_actions(&s); });
  EXPECT_NE(stop.find("run_pending_actions"), std::string::npos) << stop;
}

TEST_F(DeclParseState, SmallRecordsStartAsTheirUsersExpect) {
  func_info info;
  std::memset(static_cast<void*>(&info), 0xAB, sizeof info);
  init_func_info(&info);
  EXPECT_EQ(info.parameters, nullptr);
  EXPECT_EQ(info.prototype_scope_depth, -1);
  EXPECT_FALSE(has_position(&info.exception_spec_position));
  EXPECT_EQ(info.flags, 0);

  template_decl_record record;
  init_template_decl_record(&record, At(7, 2), true);
  EXPECT_EQ(record.state.start_position.seq, 7u);
  EXPECT_EQ(record.state.context_flags_1, dc1_cpp0x_features);
  EXPECT_EQ(record.minus_one[0], -1);
  EXPECT_EQ(record.minus_one[1], -1);
  free_template_decl_record(&record);

  template_subst_list list;
  init_template_subst_list(&list);
  EXPECT_EQ(list.count, -1);
}

}  // namespace
