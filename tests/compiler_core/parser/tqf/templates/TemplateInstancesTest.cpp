/*
 * Checks how a template and an argument list lead to one class symbol: when an existing instance
 * is found again, when a new one is made, and what a new one carries. Most tests build template
 * symbols and argument lists by hand and pass them to find_or_make_class_template_instance, which
 * takes the list over and sets the caller's pointer to null, so a list serves for one call. New
 * instances go to the front of the list in the template's supplement, and several tests count or
 * order them there. The last test instead reads whole units, so that written types are formed
 * again with real arguments.
 */
#include "tests/compiler_core/parser/tqf/templates/TemplateFixture.h"

#include "compiler_core/parser/tqf/class_decl/friendship.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/templates/class_template_ids.h"
#include "compiler_core/parser/tqf/templates/class_template_instances.h"
#include "compiler_core/parser/tqf/types/type_identity.h"

#include "tests/support/ConsoleStop.h"

#include <cstring>

namespace {

class TemplateInstancesTest : public TemplateFixture {
protected:
  // A namespace-scope class template declared with the struct key and nothing else: the
  // instances need only its supplement.
  symbol_entry* StructTemplate(const char* name) {
    // Two calls with one name give two separate template symbols that share an identifier, which
    // the partial specialization and alias tests depend on.
    identifier_entry* identifier = nullptr;
    find_or_enter_identifier(name, std::strlen(name), &identifier);
    symbol_entry* templ = make_symbol(sk_class_template, identifier, curr_token.start);
    // Places the template in the scope that is current, so a unit must have been read before this
    // is called.
    templ->scope_number = scope_stack[curr_scope_depth].number;
    templ->value.template_info->class_kind = tk_struct;
    return templ;
  }
  static symbol_entry* Instance(symbol_entry* templ, std::vector<template_arg_entry*> args) {
    template_arg_entry* list = List(std::move(args));
    // The false and the null mean that the prototype is not asked for and that no particular
    // symbol is wanted.
    symbol_entry* instance = find_or_make_class_template_instance(templ, &list, false, nullptr);
    EXPECT_EQ(list, nullptr) << "the caller keeps no list";
    return instance;
  }
  // A nontype argument: the parameter's own value, or (with `added`) the operation `parameter +
  // added` as a template-argument expression would make it, in new records each time.
  static template_arg_entry* ValueArg(constant_entry* parameter, int added = 0) {
    // An added value of 0 stands for the bare parameter, so the operation M + 0 cannot be made
    // with this helper.
    template_arg_entry* arg = alloc_template_arg(tak_nontype);
    if (!added) {
      arg->value[0] = alloc_shareable_constant(parameter);
      return arg;
    }
    // The local records only describe a value. What goes into the argument or the expression is
    // the constant returned by alloc_shareable_constant, since the locals end with this function.
    constant_entry one{};
    reset_constant_record(&one, ck_integer);
    set_integer_constant_of_kind(&one, uint64_t(added), ik_int);
    expr_node* left = make_unshared_constant_node(alloc_shareable_constant(parameter));
    // The operands of the addition are chained through next, and the operator node below is given
    // the head of that chain.
    left->next = make_unshared_constant_node(alloc_shareable_constant(&one));
    constant_entry sum{};
    make_template_param_constant(make_operator_node(eok_add, Int(), left), Int(), &sum);
    arg->value[0] = alloc_shareable_constant(&sum);
    return arg;
  }
  static std::vector<symbol_entry*> InstancesNewestFirst(symbol_entry* templ) {
    std::vector<symbol_entry*> instances;
    // New nodes are put in front, so index 0 is the latest instance and the last index the
    // earliest one.
    for (template_instance_node* node = templ->value.template_info->instances; node; node = node->next)
      instances.push_back(node->instance);
    return instances;
  }
};

TEST_F(TemplateInstancesTest, NamingAnInstanceTwiceGivesOneSymbolAndFreesTheSecondList) {
  ReadCplusplus(";");
  symbol_entry* a = StructTemplate("A");
  symbol_entry* first = Instance(a, {TypeArg(Long())});
  ASSERT_EQ(first->kind, sk_class_or_struct);
  EXPECT_EQ(first->word2.class_info->template_class, a);
  EXPECT_STREQ(first->identifier->spelling, "A");
  type_entry* type = first->value.type;
  ASSERT_EQ(type->kind, tk_struct);
  // Symbol and type refer to each other, so either one can be reached from the other.
  EXPECT_EQ(type->header.symbol, first);
  EXPECT_TRUE(type->class_type.class_flags[1] & cf2_template_instance);
  EXPECT_FALSE(type->class_type.class_flags[1] & cf2_dependent);
  ASSERT_NE(type->class_type.supplement->template_args, nullptr);
  EXPECT_EQ(type->class_type.supplement->template_args->value[0], Long());

  // Kept in a second pointer because the call clears list, and the record's address is needed
  // afterwards to recognize it on the free list.
  template_arg_entry* second = TypeArg(Long());
  template_arg_entry* list = second;
  EXPECT_EQ(find_or_make_class_template_instance(a, &list, false, nullptr), first);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(template_arg_free_list, second) << "the second list goes back to the free list";
  // Still one entry, so the second request was answered from the table and recorded nothing.
  EXPECT_EQ(InstancesNewestFirst(a), (std::vector<symbol_entry*>{first}));
}

TEST_F(TemplateInstancesTest, ListsNamingTheSameTypesNameOneInstance) {
  ReadCplusplus(";");
  symbol_entry* a = StructTemplate("A");
  symbol_entry* b = StructTemplate("B");
  // A hand-made typedef L for long. Its record differs from that of long, so a comparison of bare
  // pointers would miss the match.
  type_entry* typedef_long = alloc_type(tk_typeref);
  typedef_long->header.name = "L";
  typedef_long->typeref.referenced_type = Long();
  symbol_entry* long_int = Instance(a, {TypeArg(Long()), TypeArg(Int())});
  // A typedef names the type it stands for.
  EXPECT_EQ(Instance(a, {TypeArg(typedef_long), TypeArg(Int())}), long_int);
  // The same two types in the other order make a different list, so position counts.
  symbol_entry* int_long = Instance(a, {TypeArg(Int()), TypeArg(Long())});
  EXPECT_NE(int_long, long_int);
  // Another template's instance of the same list is its own.
  symbol_entry* other = Instance(b, {TypeArg(Long()), TypeArg(Int())});
  EXPECT_NE(other, long_int);
  // An instance as argument: equal instances make equal lists.
  symbol_entry* nested = Instance(a, {TypeArg(long_int->value.type), TypeArg(Int())});
  EXPECT_EQ(Instance(a, {TypeArg(long_int->value.type), TypeArg(Int())}), nested);
  EXPECT_NE(Instance(a, {TypeArg(int_long->value.type), TypeArg(Int())}), nested);
  std::vector<symbol_entry*> instances = InstancesNewestFirst(a);
  // Eight requests were made in this test but only four added to A's list: <long, int>, <int,
  // long> and one instance over each of those two. The repeats were found again, and the instance
  // of B is kept with B. Newest first, the two earliest are at indexes 3 and 2.
  ASSERT_EQ(instances.size(), 4u);
  EXPECT_EQ(instances[2], int_long);
  EXPECT_EQ(instances[3], long_int);
}

TEST_F(TemplateInstancesTest, InstancesNamedBeforeTheDefinitionTakeItsClassKeyButAUnionStaysOne) {
  ReadCplusplus(";");
  symbol_entry* f = StructTemplate("F");
  // The template starts out declared with "class", and the instance made next takes that key.
  f->value.template_info->class_kind = tk_class;
  type_entry* early = Instance(f, {TypeArg(Int())})->value.type;
  ASSERT_EQ(early->kind, tk_class);
  // A union key against the class key is reported where it is written; its instance keeps it.
  type_entry* as_union = Instance(f, {TypeArg(Long())})->value.type;
  as_union->kind = tk_union;
  // The definition, written with "struct", made the prototype.
  symbol_entry* prototype = Instance(f, {TypeArg(cached_integer_type(ik_char))});
  prototype->value.type->kind = tk_struct;
  f->value.template_info->prototype_symbol = prototype;
  // The template's own class_kind is still tk_class here, so the tk_struct expected below can only
  // come from the prototype's type.
  update_instances_after_class_template_definition(f);
  EXPECT_EQ(early->kind, tk_struct);
  EXPECT_EQ(as_union->kind, tk_union);
}

TEST_F(TemplateInstancesTest, AnInstanceNamedWithATemplateParameterIsDependentWithAPlaceholderLayout) {
  ReadCplusplus("template<class T> ;");
  // Header reads one parameter list and the semicolon after it. For a type parameter the entity is
  // a type record, which can be used directly as an argument.
  auto* t = static_cast<type_entry*>(Header()->first->entity);
  symbol_entry* a = StructTemplate("A");
  type_entry* dependent = Instance(a, {TypeArg(t)})->value.type;
  EXPECT_TRUE(dependent->class_type.class_flags[1] & cf2_dependent);
  // The members cannot be laid out while T is unknown, so the size and alignment are fixed at 1
  // and do not come from a definition.
  EXPECT_EQ(dependent->size, 1u);
  EXPECT_EQ(dependent->alignment, 1);
  // A class template instance over it depends on it too.
  EXPECT_TRUE(Instance(a, {TypeArg(dependent)})->value.type->class_type.class_flags[1] & cf2_dependent);
  // Dependence follows from the arguments, not from the template: the same A over int is an
  // ordinary instance.
  EXPECT_FALSE(Instance(a, {TypeArg(Int())})->value.type->class_type.class_flags[1] & cf2_dependent);
}

TEST_F(TemplateInstancesTest, APartialSpecializationsInstanceInThePrimarysTableIsNotThePrimarysInstance) {
  ReadCplusplus(";");
  symbol_entry* a = StructTemplate("A");
  symbol_entry* partial = StructTemplate("A");
  // This link makes the second symbol named A a partial specialization of the first.
  partial->value.template_info->primary_template = a;
  // Recorded in the primary's table under an equal list.
  symbol_entry* of_partial = make_class_template_instance(partial, List({TypeArg(Int())}));
  // The instance was made for the partial specialization, yet it is listed with the primary.
  EXPECT_EQ(InstancesNewestFirst(a), (std::vector<symbol_entry*>{of_partial}));
  // The argument lists are equal here, so the search must also compare the template an instance
  // belongs to. If it did not, this request would return of_partial.
  symbol_entry* of_primary = Instance(a, {TypeArg(Int())});
  EXPECT_NE(of_primary, of_partial);
  EXPECT_EQ(of_primary->word2.class_info->template_class, a);
  // With both instances in one table under equal lists, the primary's own is the one found.
  EXPECT_EQ(Instance(a, {TypeArg(Int())}), of_primary);
}

TEST_F(TemplateInstancesTest, ThePrototypeAnswersTheListOfTheTemplatesOwnParametersWhenAskedFor) {
  ReadCplusplus("template<class T> ;");
  template_param_list* params = Header();
  symbol_entry* a = StructTemplate("A");
  // The prototype is put together by hand: a class symbol for A, a struct type, and an argument
  // list that names the template's own parameter T.
  symbol_entry* prototype = make_template_class_symbol(a);
  prototype->value.type = alloc_type(tk_struct);
  prototype->value.type->class_type.supplement->template_args = template_params_to_arg_list(params->first);
  a->value.template_info->prototype_symbol = prototype;
  // Makes a new list for each request, because the call before it has taken over the previous one.
  auto own_list = [&] { return template_params_to_arg_list(params->first); };
  template_arg_entry* list = own_list();
  // Passing true asks for the prototype when the list is the template's own parameters.
  EXPECT_EQ(find_or_make_class_template_instance(a, &list, true, nullptr), prototype);
  EXPECT_EQ(list, nullptr);
  list = own_list();
  // Here the flag is false and the last argument names the symbol that is wanted, which is enough
  // to get the prototype.
  EXPECT_EQ(find_or_make_class_template_instance(a, &list, false, prototype), prototype);
  // Not asked for, or another symbol wanted: the list names a dependent instance.
  list = own_list();
  symbol_entry* instance = find_or_make_class_template_instance(a, &list, false, nullptr);
  EXPECT_NE(instance, prototype);
  list = own_list();
  // Naming the dependent instance as the wanted symbol gives that one, although the prototype fits
  // the same list.
  EXPECT_EQ(find_or_make_class_template_instance(a, &list, false, instance), instance);
}

TEST_F(TemplateInstancesTest, ATemplateTemplateParameterBoundToATemplateNamesThatTemplatesInstances) {
  ReadCplusplus(";");
  symbol_entry* a = StructTemplate("A");
  symbol_entry* h = StructTemplate("H");
  h->value.template_info->class_flags |= tscf_template_template_param;
  // Binds the parameter H to the template A, as if A had been passed as the argument for H.
  h->value.template_info->canonical_symbol = a;
  symbol_entry* through_h = Instance(h, {TypeArg(Int())});
  EXPECT_EQ(through_h->word2.class_info->template_class, a);
  // Asking A directly finds the instance made through H, so both names use one table.
  EXPECT_EQ(Instance(a, {TypeArg(Int())}), through_h);
}

TEST_F(TemplateInstancesTest, AFriendTemplatesInstancesAreBefriendedWhetherMadeBeforeOrAfterTheDeclaration) {
  ReadCplusplus(";");
  symbol_entry* f = StructTemplate("F");
  type_entry* befriending = Instance(StructTemplate("P"), {TypeArg(Int())})->value.type;
  // F<int> exists before the friendship is declared and F<long> is made after it. The first has to
  // be reached by going over the existing instances, the second when it is created.
  type_entry* before = Instance(f, {TypeArg(Int())})->value.type;
  add_friend_class_template(befriending, f);
  type_entry* after = Instance(f, {TypeArg(Long())})->value.type;
  // Collects the classes that befriend an instance. The entries hang on the instance's own symbol,
  // not on its template.
  auto befrienders = [](type_entry* instance) {
    std::vector<type_entry*> classes;
    for (const befriending_class* entry = instance->header.symbol->word2.class_info->befriending_classes; entry;
         entry = entry->next)
      classes.push_back(entry->class_type);
    return classes;
  };
  EXPECT_EQ(befrienders(before), std::vector<type_entry*>{befriending});
  EXPECT_EQ(befrienders(after), std::vector<type_entry*>{befriending});
  // Declared again, the friendship is not granted twice to an instance that has it.
  add_friend_class_template(befriending, f);
  // The vector is compared as a whole, so a second entry for the same class would fail here.
  EXPECT_EQ(befrienders(before), std::vector<type_entry*>{befriending});
  // Another template's instances are not befriended.
  EXPECT_TRUE(befrienders(Instance(StructTemplate("G"), {TypeArg(Int())})->value.type).empty());
}

TEST_F(TemplateInstancesTest, AnAliasTemplatesInstanceIsATypedefFoundAgainForAnEqualList) {
  ReadCplusplus(";");
  symbol_entry* alias = StructTemplate("P");
  // The flag turns the class template made by the helper into an alias template, whose instances
  // are typedef symbols and not classes.
  alias->value.template_info->class_flags |= tscf_alias_template;
  // Declared: its prototype stands for it; without a kept type-id its type is the error type.
  alias->value.template_info->prototype_symbol = StructTemplate("P");
  symbol_entry* first = Instance(alias, {TypeArg(Int())});
  ASSERT_EQ(first->kind, sk_type);
  EXPECT_EQ(first->value.type, cached_error_type());
  EXPECT_EQ(Instance(alias, {TypeArg(Int())}), first);
  // Both typedefs stand for the error type, so they are told apart by their argument lists and not
  // by the type they name.
  EXPECT_NE(Instance(alias, {TypeArg(Long())}), first);
}

TEST_F(TemplateInstancesTest, WhatCannotBeInstantiatedHereStops) {
  struct Case {
    const char* what;
    void (*prepare)(symbol_entry* templ);
    const char* report;
  };
  // Each prepare step changes one field of an otherwise usable template, so the report can be
  // traced to that field. The partial specialization simply names itself as its primary.
  const Case cases[] = {
      {"a function template", [](symbol_entry* templ) { templ->kind = sk_function_template; }, "not a class template"},
      {"a partial specialization", [](symbol_entry* templ) { templ->value.template_info->primary_template = templ; },
       "partial specialization"},
      {"a template of an enum kind", [](symbol_entry* templ) { templ->value.template_info->class_kind = tk_integer; },
       "make_template_class_symbol: bad type kind"},
  };
  for (const Case& c : cases) {
    InOwnProcess([&] {
      ReadCplusplus(";");
      symbol_entry* templ = StructTemplate("A");
      c.prepare(templ);
      template_arg_entry* list = TypeArg(Int());
      std::string report = StopReport([&] { find_or_make_class_template_instance(templ, &list, false, nullptr); });
      // The message may be in the stop report or in the printed output, so the two are joined
      // before the search.
      report += TakePrinted();
      EXPECT_NE(report.find(c.report), std::string::npos) << c.what << ": " << report;
    });
  }
}

TEST_F(TemplateInstancesTest, DependentInstancesAreIdenticalWhenTheirArgumentListsAre) {
  ReadCplusplus("template<class T> ; template<class U> ;");
  // Each call of Header reads on from where the one before stopped, so t comes from the first
  // header and u from the second.
  auto* t = static_cast<type_entry*>(Header()->first->entity);
  auto* u = static_cast<type_entry*>(Header()->first->entity);
  symbol_entry* a = StructTemplate("A");
  symbol_entry* b = StructTemplate("B");
  // Two headers' first parameters: the same parameter to identity, two records to the table.
  type_entry* a_t = Instance(a, {TypeArg(t)})->value.type;
  type_entry* a_u = Instance(a, {TypeArg(u)})->value.type;
  ASSERT_NE(a_t, a_u);
  type_entry* b_u = Instance(b, {TypeArg(u)})->value.type;
  // Nests one dependent instance in another. Against A<T> the template is the same, but the
  // arguments are T on one side and A<T> on the other, so the types differ.
  type_entry* a_a_t = Instance(a, {TypeArg(a_t)})->value.type;
  type_entry* a_int = Instance(a, {TypeArg(Int())})->value.type;
  type_entry* a_long = Instance(a, {TypeArg(Long())})->value.type;
  struct Case {
    const char* what;
    type_entry* left;
    type_entry* right;
    uint32_t flags;
    bool identical;
  };
  // T and U are both the first parameter of their header and therefore match by position. The
  // by-record flag compares the parameter records themselves, and then the same pair differs.
  const Case cases[] = {
      {"A<T>, A<U>", a_t, a_u, 0, true},
      {"A<T>, A<U> with parameters by record", a_t, a_u, itf_template_params_by_record, false},
      {"A<T>, B<U>", a_t, b_u, 0, false},
      {"A<T>, A<A<T>>", a_t, a_a_t, 0, false},
      {"A<int>, A<long>", a_int, a_long, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(f_identical_types(c.left, c.right, c.flags) != 0, c.identical) << c.what;
}

TEST_F(TemplateInstancesTest, NontypeArgumentsWrittenAlikeNameOneDependentInstance) {
  ReadCplusplus("template<int M> ; template<int M> ; template<int N> ;");
  // For a nontype parameter the entity is a constant and not a type, hence the other cast. The
  // calls follow the order of the headers: M, M again, N.
  auto* m = static_cast<constant_entry*>(Header()->first->entity);
  auto* m_again = static_cast<constant_entry*>(Header()->first->entity);
  auto* n = static_cast<constant_entry*>(Header()->first->entity);
  symbol_entry* buf = StructTemplate("Buf");
  // The instance that the cases below are measured against. Its argument is an expression and not
  // a plain value, so finding it again means comparing expressions.
  symbol_entry* m_plus_1 = Instance(buf, {ValueArg(m, 1)});
  struct Case {
    const char* what;
    template_arg_entry* arg;
    bool same;
  };
  // The arguments are built here and each is used for one request, which takes it over. N + 1 gets
  // its own instance although N has the same position and type as M, so the table is stricter than
  // type identity.
  const Case cases[] = {
      {"M + 1 again", ValueArg(m, 1), true},
      {"M + 1 of another header's M", ValueArg(m_again, 1), true},
      {"M + 2", ValueArg(m, 2), false},
      {"N + 1", ValueArg(n, 1), false},
      {"M", ValueArg(m), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Instance(buf, {c.arg}) == m_plus_1, c.same) << c.what;
  // The loop has already made the instance for M, so both requests find that one and the count
  // below does not grow.
  EXPECT_EQ(Instance(buf, {ValueArg(m)}), Instance(buf, {ValueArg(m)})) << "M twice";
  // Four instances: M + 1, M + 2, N + 1 and M.
  EXPECT_EQ(InstancesNewestFirst(buf).size(), 4u);
  // Identity compares positions alone, as it does for type parameters.
  EXPECT_TRUE(f_identical_types(m_plus_1->value.type, Instance(buf, {ValueArg(n, 1)})->value.type, 0));
  // Identity ignores which header a parameter comes from but still compares the rest of the
  // expression, so adding 2 instead of 1 gives another type.
  EXPECT_FALSE(f_identical_types(m_plus_1->value.type, Instance(buf, {ValueArg(m, 2)})->value.type, 0));
}

}  // namespace

namespace {

// An instance is its template's definition read again with the parameters bound to the
// arguments: what a written type makes of an argument is what the type's own rules make of it.
class InstanceRescanTest : public TemplateFixture {
protected:
  // The units write template-ids such as R<long>, which are read through this hook.
  InstanceRescanTest() { generalized_identifier_lookup.class_template_id = scan_class_template_id; }
  ~InstanceRescanTest() override { generalized_identifier_lookup.class_template_id = nullptr; }

  // The type the typedef of that name declared in the unit read last stands for.
  type_entry* Typedef(const char* name) {
    // Both name and kind must match, because other kinds of symbols can be recorded under the same
    // name.
    for (const DeclaredEntity& entity : declared_)
      if (entity.name == name && entity.symbol->kind == sk_type) return entity.symbol->value.type;
    ADD_FAILURE() << "no typedef " << name;
    // The error type is returned instead of null, so the calling test can go on looking into the
    // result after the failure is recorded.
    return cached_error_type();
  }
};

TEST_F(InstanceRescanTest, AReferenceArgumentCollapsesUnderAReferenceAndRefusesAPointer) {
  // R is instantiated for long, int& and char&. R<int&> is named twice but is a single instance,
  // so its ptr member is reported once, and R<char&> adds the second message. R<long> gives none,
  // and the template itself, where T is not yet known, gives none either.
  Strings messages = CplusplusUnit(
      "template<class T> struct R { typedef T& ref; typedef T* ptr; typedef const T cref; };\n"
      "typedef R<long>::ptr plain;\n"
      "typedef R<int&>::ref collapsed;\n"
      "typedef R<int&>::cref unqualified;\n"
      "typedef R<char&>::ptr refused;\n");
  // One 248 for each instance whose T* meets a reference, at the template's line.
  EXPECT_EQ(messages, (Strings{"1: Error[Pe248]", "1: Error[Pe248]"}));

  // The type found is reached through typedefs, so these are skipped before its real kind is
  // tested.
  type_entry* plain = f_skip_typerefs(Typedef("plain"));
  ASSERT_TRUE(is_pointer_type(plain));
  EXPECT_EQ(f_skip_typerefs(type_pointed_to(plain)), Long());
  // T& of int& is int&, not a reference to a reference.
  type_entry* collapsed = f_skip_typerefs(Typedef("collapsed"));
  // type_pointed_to serves for references as well as pointers, so the check below can look at what
  // the reference refers to.
  ASSERT_TRUE(type_is_reference(collapsed));
  EXPECT_EQ(f_skip_typerefs(type_pointed_to(collapsed)), Int());
  // A reference takes no cv-qualifier: const T of int& is int&.
  type_entry* unqualified = Typedef("unqualified");
  ASSERT_TRUE(type_is_reference(f_skip_typerefs(unqualified)));
  // Tests the type as it was found, before typedefs are skipped, so that a const carried by an
  // outer layer would still be noticed.
  EXPECT_FALSE(type_is_const_qualified(unqualified));
  // T* of char& is refused (the 248 above): what the pointer points to is the error type,
  // never a reference.
  type_entry* refused = f_skip_typerefs(Typedef("refused"));
  // The pointer itself survives the refusal; only its target is replaced.
  ASSERT_TRUE(is_pointer_type(refused));
  EXPECT_TRUE(type_is_error(type_pointed_to(refused)));
}

}  // namespace
