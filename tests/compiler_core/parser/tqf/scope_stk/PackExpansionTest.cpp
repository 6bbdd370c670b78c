// Pack uses and expansions: a pack named in a template but never expanded (1919), "..." after
// a pattern that names no pack (1920), two packs of different lengths in one pattern (1921),
// and the bindings that walk the packs of a pattern element by element.
#include "tests/compiler_core/parser/tqf/scope_stk/ScopeTestSupport.h"

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/pack_expansions.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/pack_uses.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

class PackExpansion : public ScopeFixture {
protected:
  PackExpansion() {
    Start(ld_cplusplus);
    pack_settings.variadic_templates = true;
    fe_unit_hooks.record_builtin_type = [](type_entry*) {};
    RecordTexts();
  }
  ~PackExpansion() override { pack_settings = {}; }

  static symbol_entry* Pack(const char* spelling) {
    identifier_entry* identifier = nullptr;
    find_or_enter_identifier(spelling, std::strlen(spelling), &identifier);
    symbol_entry* pack = make_symbol(sk_type, identifier, At(1, 1));
    pack->value.type = alloc_type(tk_template_param);
    pack->flags_d |= sfd_parameter_pack;
    return pack;
  }
  // A template definition whose scope records the uses of packs.
  static void OpenTemplate() {
    push_template_declaration_scope(nullptr, true);
    scope_stack[scope_depth].flags[2] |= sf2_records_entity_uses;
  }
  static void AtToken(uint32_t tsn) {
    curr_token.tsn = tsn;
    curr_token.code = tok_identifier;
  }
  // Arguments of an instantiation as the template records hold them: each pack is a start
  // marker followed by `count` elements, int then longs, each flagged as pack element.
  static template_arg_entry* PackArguments(std::initializer_list<int> counts) {
    template_arg_entry* head = nullptr;
    template_arg_entry** link = &head;
    for (int count : counts) {
      *link = alloc_template_arg(tak_pack_start);
      link = &(*link)->next;
      for (int i = 0; i < count; ++i) {
        *link = alloc_template_arg(tak_type);
        (*link)->value[0] = cached_integer_type(i == 0 ? ik_int : ik_long);
        (*link)->flags |= taf_pack_element | taf_explicit;
        link = &(*link)->next;
      }
    }
    return head;
  }
  static instantiation_record* Record(std::initializer_list<symbol_entry*> params) {
    instantiation_record* record = alloc_instantiation_record();
    instantiation_param** link = &record->params;
    for (symbol_entry* param : params) {
      *link = static_cast<instantiation_param*>(alloc_in_region(0, sizeof(instantiation_param)));
      **link = {nullptr, param, nullptr};
      link = &(*link)->next;
    }
    return record;
  }
  static pack_expansion* ExpansionOf(std::initializer_list<symbol_entry*> packs) {
    pack_expansion* expansion = alloc_pack_expansion();
    pack_use** link = &expansion->uses;
    for (symbol_entry* pack : packs) {
      *link = alloc_pack_use();
      (*link)->symbol = pack;
      (*link)->position = At(9, 4);
      link = &(*link)->next;
    }
    return expansion;
  }
};

TEST_F(PackExpansion, APackNamedButNeverExpandedIsReportedWhenTheTemplateEnds) {
  symbol_entry* pack = Pack("Ts");
  OpenTemplate();
  record_entity_use_in_scope(pack, At(3, 7), 10);
  record_entity_use_in_scope(pack, At(3, 7), 10);  // the same use once
  record_entity_use_in_scope(Pack("Us"), At(3, 9), 9);
  symbol_entry* plain = make_symbol(sk_type, Name("Ts"), At(3, 1));
  record_entity_use_in_scope(plain, At(3, 1), 11);  // not a pack
  pop_scope();
  EXPECT_EQ(NewErrors(), 2u);
  EXPECT_EQ(Composed(), (std::vector<std::string>{"parameter pack %sq was referenced but not expanded|Us",
                                                  "parameter pack %sq was referenced but not expanded|Ts"}));
}

TEST_F(PackExpansion, AnEllipsisAfterAPatternWithoutPacksIsError1920) {
  OpenTemplate();
  AtToken(20);
  pack_expansion_context* context = nullptr;
  ASSERT_TRUE(push_pack_expansion_context_simple(&context));
  ASSERT_NE(context, nullptr);
  context->expansion->expanded = true;
  context->expansion->ellipsis_position = At(4, 12);
  AtToken(22);
  EXPECT_EQ(pop_pack_expansion_context(context, true), nullptr);
  EXPECT_EQ(Composed(), std::vector<std::string>{"pack expansion does not make use of any argument packs"});
  EXPECT_EQ(pack_expansion_stack, nullptr);

  // With a pack used inside the pattern the expansion is kept, and nothing is reported.
  symbol_entry* pack = Pack("Ts");
  AtToken(30);
  ASSERT_TRUE(push_pack_expansion_context_simple(&context));
  record_entity_use_in_scope(pack, At(5, 3), 31);
  context->expansion->expanded = true;
  AtToken(32);
  pack_expansion* expansion = pop_pack_expansion_context(context, true);
  ASSERT_NE(expansion, nullptr);
  ASSERT_NE(expansion->uses, nullptr);
  EXPECT_EQ(expansion->uses->symbol, pack);
  EXPECT_EQ(expansion->start_tsn, 30u);
  EXPECT_EQ(expansion->end_tsn, 32u);
  EXPECT_EQ(Composed().size(), 1u);
  pop_scope();
  EXPECT_EQ(Composed().size(), 1u);  // the use went into the expansion
  free_pack_expansion(expansion);
}

TEST_F(PackExpansion, PacksOfOnePatternMustHaveTheSameLength) {
  symbol_entry* first = Pack("Ts");
  symbol_entry* second = Pack("Us");
  instantiation_record* record = Record({first, second});
  push_instantiation_scope_entry(record, PackArguments({2, 3}), 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(second->value.type, cached_integer_type(ik_int));  // each pack at its first element

  pack_expansion* mismatched = ExpansionOf({first, second});
  pack_binding_list* bindings = bind_expansion_packs(mismatched);
  EXPECT_EQ(Composed(), std::vector<std::string>{"pack %sq does not have the same number of elements as %sq2|Us|Ts"});
  free_pack_binding_list(bindings);
  free_pack_expansion(mismatched);
  pop_scope();

  // Equal lengths: the bindings walk both packs in step until they run out.
  push_instantiation_scope_entry(record, PackArguments({2, 2}), 0, nullptr, nullptr, nullptr, nullptr);
  pack_expansion* matched = ExpansionOf({first, second});
  bindings = bind_expansion_packs(matched);
  ASSERT_NE(bindings, nullptr);
  EXPECT_EQ(Composed().size(), 1u);
  ASSERT_TRUE(advance_pack_bindings(bindings));
  bind_packs_to_current_elements(bindings);
  EXPECT_EQ(first->value.type, cached_integer_type(ik_long));
  EXPECT_EQ(second->value.type, cached_integer_type(ik_long));
  EXPECT_FALSE(advance_pack_bindings(bindings));
  free_pack_binding_list(bindings);
  free_pack_expansion(matched);

  // An empty pack gives no bindings at all, binds its parameter to the error type, and does
  // not shift the next pack's arguments.
  pop_scope();
  push_instantiation_scope_entry(record, PackArguments({0, 2}), 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(first->value.type, cached_error_type());
  EXPECT_EQ(second->value.type, cached_integer_type(ik_int));
  pack_expansion* empty = ExpansionOf({first});
  EXPECT_EQ(bind_expansion_packs(empty), nullptr);
  free_pack_expansion(empty);
  pack_expansion* full = ExpansionOf({second});
  bindings = bind_expansion_packs(full);
  ASSERT_NE(bindings, nullptr);
  EXPECT_TRUE(advance_pack_bindings(bindings));
  EXPECT_FALSE(advance_pack_bindings(bindings));
  free_pack_binding_list(bindings);
  free_pack_expansion(full);
  pop_scope();
}

}  // namespace
