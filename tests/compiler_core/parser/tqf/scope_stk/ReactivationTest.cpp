// Going back into closed scopes: namespace chains pushed once and reused while on top, class
// reactivation popped as a unit, the instantiation boundary that hides the block open at the
// point of instantiation, template parameters bound and re-bound by nested instantiations,
// the injected class name, and using-directives made visible and taken back with their scopes.
#include "tests/compiler_core/parser/tqf/scope_stk/ScopeTestSupport.h"

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Reactivation : public ScopeFixture {
protected:
  Reactivation() {
    Start(ld_cplusplus);
    fe_unit_hooks.record_builtin_type = [](type_entry*) {};
  }

  // A namespace declared (and closed) inside `outer`, or at file scope.
  static namespace_entry* Namespace(const char* spelling, namespace_entry* outer = nullptr) {
    if (outer) push_namespace_extension_chain(outer, true);
    symbol_entry* symbol = Declare(sk_namespace_symbol, spelling, At(1, 1));
    namespace_entry* space = alloc_namespace(0);
    space->header.symbol = symbol;
    space->header.name = symbol->identifier->spelling;
    symbol->value.namespace_entry_value = space;
    symbol->parent = outer;
    push_namespace_scope(sk_namespace, space);
    pop_namespace_scope();
    if (outer) pop_namespace_extension_scope();
    return space;
  }
  // A class defined in a namespace, with its class scope.
  static type_entry* ClassIn(namespace_entry* space, const char* spelling) {
    type_entry* type = alloc_type(tk_struct);
    symbol_entry* symbol = make_symbol(sk_class_or_struct, Name(spelling) ? Name(spelling) : Enter(spelling), At(2, 1));
    symbol->value.type = type;
    type->header.symbol = symbol;
    type->header.name = symbol->identifier->spelling;
    type->header.parent_scope = space ? space->scope : il_header.file_scope;
    type->class_type.supplement->scope = alloc_il_scope(sk_class, new_entity_number(), nullptr);
    return type;
  }
  static identifier_entry* Enter(const char* spelling) {
    identifier_entry* identifier = nullptr;
    find_or_enter_identifier(spelling, std::strlen(spelling), &identifier);
    return identifier;
  }
  // The depths on the lookup chain from the current scope.
  static std::vector<int32_t> LookupChain() {
    std::vector<int32_t> chain;
    for (int32_t depth = curr_scope_depth; depth >= 0; depth = scope_stack[depth].parent_depth) chain.push_back(depth);
    return chain;
  }
  static using_declaration_entry* Directive(namespace_entry* nominated, int32_t sequence) {
    using_declaration_entry* directive = alloc_using_declaration();
    make_using_directive(directive, nominated->header.symbol, sequence);
    return directive;
  }
  static int32_t Mark(namespace_entry* space) {
    return namespace_visibility_mark(space->header.symbol->word2.namespace_info);
  }
};

TEST_F(Reactivation, ANamespaceStillOnTopIsReusedForTheNextDefinition) {
  namespace_entry* n = Namespace("N");
  type_entry* c = ClassIn(n, "C");
  push_namespace_extension_chain(n, false);
  ASSERT_EQ(scope_depth, 1);
  EXPECT_EQ(scope_stack[1].kind, sk_namespace_extension);

  // Two member definitions of C one after the other: the namespace entry is counted, not pushed.
  for (int definition = 0; definition < 2; ++definition) {
    push_class_reactivation_scope_with_options(c, true, false);
    EXPECT_EQ(scope_depth, 2);
    EXPECT_EQ(scope_stack[1].reuse_count, 1);
    EXPECT_EQ(scope_stack[2].kind, sk_class_reactivation);
    EXPECT_EQ(scope_stack[2].assoc_type, c);
    pop_class_reactivation_scope();
    EXPECT_EQ(scope_depth, 1);
    EXPECT_EQ(scope_stack[1].reuse_count, 0);
  }
  pop_namespace_extension_scope();
  EXPECT_EQ(scope_depth, 0);

  // Forced, the same namespace gets a second entry.
  push_namespace_extension_chain(n, false);
  push_namespace_extension_chain(n, true);
  EXPECT_EQ(scope_depth, 2);
  pop_namespace_extension_scope();
  pop_namespace_extension_scope();
  EXPECT_EQ(scope_depth, 0);
}

TEST_F(Reactivation, AClassOfANestedNamespaceBringsItsNamespacesAndTakesThemBack) {
  namespace_entry* outer = Namespace("Outer");
  namespace_entry* inner = Namespace("Inner", outer);
  type_entry* c = ClassIn(inner, "C");
  push_class_reactivation_scope_with_options(c, false, false);
  ASSERT_EQ(scope_depth, 3);
  EXPECT_EQ(scope_stack[1].assoc_namespace, outer);
  EXPECT_EQ(scope_stack[2].assoc_namespace, inner);
  EXPECT_EQ(scope_stack[2].kind, sk_namespace_reactivation);
  EXPECT_EQ(scope_stack[3].orig_depth, 2);
  pop_class_reactivation_scope();
  EXPECT_EQ(scope_depth, 0);

  EXPECT_NE(StopText([] { pop_namespace_extension_scope(); }).find("entry not namespace extension"), std::string::npos);
}

TEST_F(Reactivation, AnInstantiationSeesNothingOfTheBlockItStartedIn) {
  namespace_entry* n = Namespace("N");
  symbol_entry* templ = make_symbol(sk_function_template, Enter("f"), At(3, 1));
  templ->parent = n;
  OpenFunction("g");
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  const int32_t block = scope_depth;
  const int32_t body = function_scope_depth;
  instantiation_record* record = alloc_instantiation_record();

  EXPECT_TRUE(push_template_instantiation_scope(record, nullptr, nullptr, nullptr, templ, nullptr, false, 0));
  EXPECT_EQ(scope_stack[block + 1].kind, sk_instantiation_boundary);
  EXPECT_EQ(scope_stack[block + 2].assoc_namespace, n);
  EXPECT_EQ(scope_stack[scope_depth].kind, sk_template_instantiation);
  EXPECT_EQ(function_scope_depth, -1);
  EXPECT_EQ(curr_function_il_scope, nullptr);
  std::vector<int32_t> chain = LookupChain();
  EXPECT_EQ(chain, (std::vector<int32_t>{scope_depth, block + 2, 0}));

  pop_template_instantiation_scope();
  EXPECT_EQ(scope_depth, block);
  EXPECT_EQ(function_scope_depth, body);
  free_instantiation_record(record);
}

TEST_F(Reactivation, ANestedInstantiationOfTheSameLevelHandsItsParametersBack) {
  symbol_entry* param = make_symbol(sk_type, Enter("T"), At(4, 1));
  type_entry* own = alloc_type(tk_template_param);
  param->value.type = own;
  instantiation_record* record = alloc_instantiation_record();
  record->params = static_cast<instantiation_param*>(alloc_in_region(0, sizeof(instantiation_param)));
  *record->params = {nullptr, param, nullptr};
  auto argument = [](type_entry* type) {
    template_arg_entry* arg = alloc_template_arg(0);
    arg->value[0] = type;
    return arg;
  };
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* char_type = cached_integer_type(ik_char);

  push_instantiation_scope_entry(record, argument(int_type), 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(param->value.type, int_type);
  push_instantiation_scope_entry(record, argument(char_type), 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(param->value.type, char_type);
  pop_scope();
  EXPECT_EQ(param->value.type, int_type);
  pop_scope();
  EXPECT_EQ(param->value.type, own);

  // A missing argument binds the parameter to the error type.
  push_instantiation_scope_entry(record, nullptr, 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(param->value.type, cached_error_type());
  pop_scope();
  EXPECT_EQ(param->value.type, own);
}

// A template template argument holds the IL entry of its template: while bound, the parameter
// stands for that template's symbol, and for itself again once the instantiation ends.
TEST_F(Reactivation, ATemplateTemplateParameterIsBoundToTheSymbolOfItsArgument) {
  symbol_entry* param = make_symbol(sk_class_template, Enter("P"), At(4, 1));
  param->value.template_info = alloc_template_symbol_supplement(sk_class_template);
  param->value.template_info->canonical_symbol = param;
  symbol_entry* vector = make_symbol(sk_class_template, Enter("vector"), At(5, 1));
  template_entry* vector_entry = alloc_template();
  vector_entry->header.symbol = vector;
  instantiation_record* record = alloc_instantiation_record();
  record->params = static_cast<instantiation_param*>(alloc_in_region(0, sizeof(instantiation_param)));
  *record->params = {nullptr, param, nullptr};
  template_arg_entry* argument = alloc_template_arg(tak_template);
  argument->value[0] = vector_entry;

  push_instantiation_scope_entry(record, argument, 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(param->value.template_info->canonical_symbol, vector);
  pop_scope();
  EXPECT_EQ(param->value.template_info->canonical_symbol, param);
}

TEST_F(Reactivation, InsideAnInstanceTheTemplateNameIsTheInjectedClassName) {
  symbol_entry* list = make_symbol(sk_class_template, Enter("list"), At(5, 1));
  type_entry* instance = ClassIn(nullptr, "list<int>");
  instance->header.symbol->word2.class_info->template_class = list;

  symbol_entry* found = list;
  EXPECT_FALSE(ccsict(&found));
  push_scope_of_kind(sk_class, -1, instance, nullptr);
  EXPECT_TRUE(ccsict(&found));
  EXPECT_EQ(found, instance->header.symbol);

  symbol_entry* other = make_symbol(sk_class_template, Enter("vector"), At(5, 1));
  EXPECT_FALSE(ccsict(&other));
  EXPECT_EQ(other->kind, sk_class_template);
  pop_scope();
}

TEST_F(Reactivation, UsingDirectivesTakeEffectWithTheirSmallestSequenceNumber) {
  namespace_entry* m = Namespace("M");
  namespace_entry* n = Namespace("N");
  // N itself nominates M with sequence number 5.
  n->scope->using_decls = Directive(m, 5);

  add_using_directive(Directive(n, 3), 0);
  EXPECT_EQ(Mark(n), 3);
  EXPECT_EQ(Mark(m), 5);  // the larger of the two numbers
  EXPECT_TRUE(scope_stack[0].flags[1] & sf1_using_directives_seen);

  // A later directive for M changes nothing; an earlier one lowers M's order.
  add_using_directive(Directive(m, 9), 0);
  EXPECT_EQ(Mark(m), 5);
  add_using_directive(Directive(m, 4), 0);
  EXPECT_EQ(Mark(m), 4);

  // A block's directive lasts as long as the block.
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  add_using_directive(Directive(m, 2), scope_depth);
  EXPECT_EQ(Mark(m), 2);
  EXPECT_NE(scope_stack[0].visible_using_directives, nullptr);
  pop_scope();
  EXPECT_EQ(Mark(m), 4);
  EXPECT_EQ(Mark(n), 3);
}

// Names of using-declarations are kept in the innermost scope with active directives, or in
// the instantiation being made, which the lookup then reaches first.
TEST_F(Reactivation, UsingDeclarationsAreKeptWhereDirectivesOrAnInstantiationAre) {
  namespace_entry* m = Namespace("M");
  symbol_entry* templ = make_symbol(sk_function_template, Enter("f"), At(3, 1));
  templ->parent = m;
  EXPECT_EQ(using_declaration_scope_depth(), 0);
  OpenFunction("g");
  EXPECT_EQ(using_declaration_scope_depth(), 0);
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  const int32_t with_directive = scope_depth;
  add_using_directive(Directive(m, 2), scope_depth);
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  EXPECT_EQ(using_declaration_scope_depth(), with_directive);

  instantiation_record* record = alloc_instantiation_record();
  ASSERT_TRUE(push_template_instantiation_scope(record, nullptr, nullptr, nullptr, templ, nullptr, false, 0));
  EXPECT_EQ(using_declaration_scope_depth(), scope_depth);
  pop_template_instantiation_scope();
  free_instantiation_record(record);
}

}  // namespace
