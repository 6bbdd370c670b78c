/*
 * Checks template argument and parameter lists: equivalence of argument lists, recycling of
 * parameter list headers, pairing of arguments with parameters, and the merging and checking of
 * defaults. Argument lists are built directly with List, while parameter lists come from source
 * text given to ReadCplusplus. Header then takes one template header at a time from that input, so
 * the calls must follow the order of the text. Tests that expect a diagnostic or a stop run inside
 * InOwnProcess and read the outcome back through TakePrinted or Reported.
 */
#include "tests/compiler_core/parser/tqf/templates/TemplateFixture.h"

#include "compiler_core/parser/tqf/templates/arg_list_equivalence.h"
#include "compiler_core/parser/tqf/templates/param_list_comparison.h"
#include "compiler_core/parser/tqf/templates/template_records.h"

#include "tests/support/ConsoleStop.h"

namespace {

class TemplateListsTest : public TemplateFixture {};

TEST_F(TemplateListsTest, ArgumentListsDifferingInAPackExpansionAreNotEquivalent) {
  template_arg_entry* plain = List({TypeArg(Int()), TypeArg(Long()), TypeArg(Int())});
  // Holds the same three types as the plain list, so only the expansion flag on the middle entry
  // can make the two unequal.
  template_arg_entry* expanded = List({TypeArg(Int()), TypeArg(Long(), taf_pack_expansion), TypeArg(Int())});
  // Comparing against a copy shows that equivalence goes by the content of the entries, not by
  // their addresses.
  EXPECT_TRUE(equiv_template_arg_lists(plain, copy_template_arg_list(plain), 0));
  EXPECT_FALSE(equiv_template_arg_lists(plain, expanded, 0));
  EXPECT_FALSE(equiv_template_arg_lists(expanded, plain, alc_strict));
}

TEST_F(TemplateListsTest, ListsOfDifferentLengthsAreUnequalOnlyWhereTheFlagsAllowIt) {
  template_arg_entry* three = List({TypeArg(Int()), TypeArg(Int()), TypeArg(Int())});
  template_arg_entry* two = List({TypeArg(Int()), TypeArg(Int())});
  EXPECT_FALSE(equiv_template_arg_lists(three, two, alc_length_may_differ));
  EXPECT_FALSE(equiv_template_arg_lists(two, three, alc_lenient));
  // A null pointer is the empty list: against two entries it counts as a length difference,
  // against another null it is equal.
  EXPECT_FALSE(equiv_template_arg_lists(nullptr, two, alc_lenient));
  EXPECT_TRUE(equiv_template_arg_lists(nullptr, nullptr, alc_lenient));
  // With no flags, equal length is a precondition. The same three-against-two pair that gave false
  // above now stops with a report, so a caller whose lists may differ in length has to pass one of
  // the flags.
  InOwnProcess([&] {
    StopReport([&] { equiv_template_arg_lists(three, two, 0); });
    std::string report = TakePrinted();
    EXPECT_NE(report.find("unequal arg list lengths"), std::string::npos) << report;
  });
}

TEST_F(TemplateListsTest, AnErrorTypeMatchesAnyTypeOnlyUnderTheErrorFlag) {
  template_arg_entry* error = List({TypeArg(cached_error_type())});
  template_arg_entry* plain = List({TypeArg(Long())});
  EXPECT_FALSE(equiv_template_arg_lists(error, plain, 0));
  // Flags that loosen the comparison in other ways do not let the error type through;
  // alc_error_matches has to be given, and it then works with the error on either side.
  EXPECT_FALSE(equiv_template_arg_lists(plain, error, alc_strip_typedefs | alc_same_parameter));
  EXPECT_TRUE(equiv_template_arg_lists(error, plain, alc_error_matches));
  EXPECT_TRUE(equiv_template_arg_lists(plain, error, alc_error_matches));
}

TEST_F(TemplateListsTest, ParameterListHeadersAlwaysStartWithoutALevel) {
  template_param_list* fresh = alloc_template_param_list();
  EXPECT_EQ(fresh->level, -1);
  // Both fields are dirtied before the header is freed, so the values read after reallocation show
  // whether it was reset.
  fresh->level = 3;
  fresh->list_number = 7;
  free_template_param_list(fresh);
  template_param_list* reused = alloc_template_param_list();
  // The equal address proves that the freed header was handed out again, which makes the next two
  // checks about recycled memory.
  EXPECT_EQ(reused, fresh);
  EXPECT_EQ(reused->level, -1);
  EXPECT_EQ(reused->list_number, 0);
}

TEST_F(TemplateListsTest, APackOpeningTheListGetsItsMarkerAndIterationPairsArgumentsWithParameters) {
  front_end_settings.variadic_templates = 1;
  ReadCplusplus("template<class... Ts, int N, class U> ;");
  template_param_list* list = Header();
  // Three parameters give four arguments here: the marker, then Ts, N and U. The pack's own
  // argument is therefore the second entry.
  template_arg_entry* args = template_params_to_arg_list(list->first);
  ASSERT_EQ(args->kind, tak_pack_start);
  ASSERT_EQ(args->next->kind, tak_type);
  EXPECT_EQ(args->next->flags & (taf_explicit | taf_pack_element | taf_pack_expansion),
            taf_explicit | taf_pack_element | taf_pack_expansion);
  template_arg_entry* arg = nullptr;
  template_param_entry* param = nullptr;
  std::vector<std::string> pairs;
  // The iteration steps over the marker, so Ts pairs with the type argument behind it. Note the
  // argument order: begin_arg_param_iteration takes the argument pointer first, next_arg_param
  // takes the parameter pointer first.
  for (begin_arg_param_iteration(args, list->first, &arg, &param); arg && param; next_arg_param(&param, &arg))
    pairs.push_back(std::string(param->symbol->identifier->spelling) + "=" + std::to_string(arg->kind));
  EXPECT_EQ(pairs, (std::vector<std::string>{"Ts=0", "N=1", "U=0"}));
  // Positions count from 1, so U, two links after Ts, is at 3.
  EXPECT_EQ(template_param_position(list->first->next->next), 3);
  EXPECT_EQ(template_param_level(list->first), 1);
}

TEST_F(TemplateListsTest, ARedeclarationWithAnExtraParameterNamesThePreviousLastOne) {
  InOwnProcess([&] {
    ReadCplusplus("template<class A,\n class B> ;\ntemplate<class C, class D, class E> ;");
    template_param_list* previous = Header();
    template_param_list* again = Header();
    symbol_entry* templ = make_symbol(sk_class_template, nullptr, null_source_position);
    // The merge finds the earlier parameters through the template's param_list, so this has to be
    // set before the call.
    templ->value.template_info->param_list = previous;
    EXPECT_FALSE(merge_template_param_list_defaults(again->first, templ, &curr_token.start, true, false, false, ds_error));
    std::string printed = TakePrinted();
    EXPECT_NE(printed.find("\",3  Error[Pe506]: too many template parameters -- does not match previous "
                           "declaration (declared"),
              std::string::npos)
        << printed;
  });
}

TEST_F(TemplateListsTest, DefaultsOfARedeclarationAreMergedIntoTheTemplatesList) {
  InOwnProcess([&] {
    ReadCplusplus("template<class A, class B> ; template<class C, class D = int> ; template<class E = long, class F = int> ;");
    template_param_list* first = Header();
    template_param_list* second = Header();
    template_param_list* third = Header();
    symbol_entry* templ = make_symbol(sk_class_template, nullptr, null_source_position);
    templ->value.template_info->param_list = first;
    EXPECT_TRUE(merge_template_param_list_defaults(second->first, templ, &curr_token.start, true, false, false, ds_error));
    // B is the second parameter of the first list. It had no default, and the merge gives it the
    // int written on D.
    template_param_entry* b = first->first->next;
    EXPECT_TRUE(b->flags & tpf_has_default);
    EXPECT_EQ(b->default_value, Int());
    EXPECT_EQ(Reported(), (std::vector<std::string>{}));
    // The second declaration's default on B is now the template's: a third one redefines it.
    EXPECT_TRUE(merge_template_param_list_defaults(third->first, templ, &curr_token.start, true, false, false, ds_error));
    // F repeats the int that B took from D, and a repeated default is an error even when the type
    // is the same. E draws none, because A had no default yet.
    EXPECT_EQ(Reported(), (std::vector<std::string>{"1: Error[Pe307]"}));
    // The error on F does not keep E's default from reaching A.
    EXPECT_EQ(first->first->default_value, Long());
  });
}

TEST_F(TemplateListsTest, DefaultsAndPacksWithinOneList) {
  struct Case {
    const char* header;
    std::vector<std::string> reported;
  };
  // A parameter after a defaulted one needs a default too, unless it is a pack. A pack has to come
  // last and takes no default itself. The last case applies the first rule to the list inside a
  // template template parameter.
  const Case cases[] = {
      {"template<class T = int,\n class U> ;", {"1: Error[Pe306]"}},
      {"template<class T = int, class U = long> ;", {}},
      {"template<class... Ts,\n class U> ;", {"1: Error[Pe1912]"}},
      {"template<class T = int, class... Us> ;", {}},
      {"template<class... T = int> ;", {"1: Error[Pe1914]"}},
      {"template<template<class = int, class> class H> ;", {"1: Error[Pe306]"}},
  };
  for (const Case& c : cases) {
    InOwnProcess([&] {
      front_end_settings.variadic_templates = 1;
      ReadCplusplus(c.header);
      template_param_list* list = Header();
      check_template_param_defaults(list->first, nullptr);
      EXPECT_EQ(Reported(), c.reported) << c.header;
    });
  }
}

}  // namespace
