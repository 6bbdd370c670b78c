// Variables and routines declared through the real declarator completion: linkage of file-scope
// and block-scope names, redeclarations that reuse or conflict with an earlier declaration,
// tentative definitions, the external-entity records that join block-scope externs, `main`,
// and the storage-class rules of routines and objects.
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"

namespace {

// Feeds short C and C++ declarations to the front end and compares the reported messages, written
// as "line: Severity[code]", with the entries left in the symbol table and in il_header. Unit
// reads its text as a whole translation unit; InFunction reads file-scope text first, then a body
// inside a function scope that it closes before returning. Tests that look at block entries
// therefore open and close that scope themselves. Modes, lexical settings and hooks are global
// state, which the fixtures set up in constructors and put back in destructors.
class EntityDeclarations : public EntityFixture {};

TEST_F(EntityDeclarations, FileScopeRedeclarationsAndTheirMessages) {
  struct Case {
    const char* text;
    std::vector<std::string> messages;
  } cases[] = {
      {"int x; int x;", {}},
      {"int x; extern int x;", {}},
      {"static int x; extern int x;", {}},
      {"static int s; int s;", {"1: Remark[Pe172]"}},
      {"extern int e; static int e;", {"1: Remark[Pe172]"}},
      {"int v; double v;", {"1: Error[Pe147]"}},
      {"int a[]; int a[4];", {}},
      {"void v;", {"1: Error[Pe070]"}},
      {"int f(); int f(int);", {}},
      {"int f(int); int f(long);", {"1: Error[Pe147]"}},
      {"int f(void); double f;", {"1: Error[Pe147]"}},
      {"int f(a, b);", {"1: Error[Pe092]"}},
      {"inline int v;", {"1: Error[Pe325]"}},
  };
  // The third argument turns C99 on for the whole table while GNU mode stays off. The severity of
  // a row can depend on this: "int f(a, b);" is an error here but a warning in
  // RoutineStorageClasses.
  for (const Case& c : cases) EXPECT_EQ(Unit(c.text, ld_ansi_c, true), c.messages) << c.text;
}

// The variable list holds a single entry after three declarations, so the later ones were folded
// into the first instead of being added.
TEST_F(EntityDeclarations, TentativeDefinitionsShareOneVariable) {
  EXPECT_EQ(Unit("int x; int x; extern int x;"), std::vector<std::string>{});
  variable_entry* x = VariableOf("x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->storage_kind, dsc_none);
  EXPECT_TRUE(x->flags[1] & vf1_tentative_definition);
  EXPECT_EQ(il_header.file_scope->variables, x);
  EXPECT_EQ(x->next, nullptr);
  // The check hook runs for every declaration, including the extern one, so three calls are
  // recorded for one variable. The record is cleared only when the fixture is constructed, so the
  // count has to be taken before the next Unit adds to it.
  EXPECT_EQ(checked_variables().size(), 3u);

  EXPECT_EQ(Unit("extern int e;"), std::vector<std::string>{});
  EXPECT_EQ(VariableOf("e")->storage_kind, dsc_extern);
  EXPECT_FALSE(Visible("e")->flags_a & sfa_defined);
}

// A later extern keeps dsc_static and a later static replaces dsc_extern, but a plain "int s;"
// after "static int s;" ends as dsc_none. The messages for these pairs are checked in the
// redeclaration table, so the results of Unit are dropped here.
TEST_F(EntityDeclarations, InternalLinkageIsKeptOrLostByTheRedeclaration) {
  Unit("static int x; extern int x;");
  EXPECT_EQ(VariableOf("x")->storage_kind, dsc_static);
  Unit("extern int e; static int e;");
  EXPECT_EQ(VariableOf("e")->storage_kind, dsc_static);
  Unit("static int s; int s;");
  EXPECT_EQ(VariableOf("s")->storage_kind, dsc_none);
  // A routine declared without a storage class inherits the internal linkage.
  EXPECT_EQ(Unit("static int r(void); int r(void);"), std::vector<std::string>{});
  EXPECT_EQ(RoutineOf("r")->storage_kind, dsc_static);
}

// The same text gives only a remark outside strict mode. With strict_mode on, the severity comes
// from strict_mode_severity. The fixture's destructor resets both settings, so the test need not.
TEST_F(EntityDeclarations, TheLinkageConflictFollowsStrictMode) {
  strict_mode = true;
  fold_settings.strict_mode_severity = ds_error;
  EXPECT_EQ(Unit("static int s; int s;"), std::vector<std::string>{"1: Error[Pe172]"});
  fold_settings.strict_mode_severity = ds_warning;
  EXPECT_EQ(Unit("static int s; int s;"), std::vector<std::string>{"1: Warning[Pe172]"});
}

// Three declarations give one message: the second conflicts with int and gets a new variable, and
// the third is compared with that new double one. If lookup still found the int variable, Pe147
// would appear twice.
TEST_F(EntityDeclarations, AnIncompatibleRedeclarationIsDeclaredAfresh) {
  EXPECT_EQ(Unit("int v; double v; double v;"), std::vector<std::string>{"1: Error[Pe147]"});
  symbol_entry* second = Visible("v");
  ASSERT_EQ(second->kind, sk_variable);
  EXPECT_EQ(Describe(second->value.variable->type), "double");
  // The head of the list is still the int variable from the first declaration, so the visible one
  // must be a different entry.
  EXPECT_NE(il_header.file_scope->variables, second->value.variable);
}

TEST_F(EntityDeclarations, RoutinesKeepOneEntryAndTakeTheCompositeType) {
  EXPECT_EQ(Unit("int f(); int f(int a); int f();"), std::vector<std::string>{});
  routine_entry* f = RoutineOf("f");
  ASSERT_NE(f, nullptr);
  // The parameter list comes from the second declaration; the empty list of the third does not
  // take it away again.
  EXPECT_EQ(Describe(f->type), "function(int) returning int");
  EXPECT_EQ(il_header.file_scope->routines, f);
  EXPECT_EQ(f->next, nullptr);
  EXPECT_EQ(f->storage_kind, dsc_extern);
}

// "int main(int argc);" earns a remark while "static int main(int a);" is silent, so the parameter
// check depends on the linkage of main.
TEST_F(EntityDeclarations, MainParametersAreChecked) {
  struct Case {
    const char* text;
    std::vector<std::string> messages;
  } cases[] = {
      {"int main(void);", {}},
      {"int main(int argc, char **argv);", {}},
      {"int main(int argc);", {"1: Remark[Pe1817]"}},
      {"int main(long a, char **b);", {"1: Remark[Pe1816]"}},
      {"int main(int a, int b);", {"1: Remark[Pe1818]"}},
      {"int main(int a, char **b, char **c);", {"1: Remark[Pe1817]"}},
      {"static int main(int a);", {}},
      {"inline int main(void);", {"1: Error[Pe404]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unit(c.text, ld_ansi_c, true), c.messages) << c.text;
}

TEST_F(EntityDeclarations, RoutineStorageClasses) {
  EXPECT_EQ(Unit("int f(a, b);", ld_ansi_c, false, true), std::vector<std::string>{"1: Warning[Pe092]"});
}

TEST_F(EntityDeclarations, ObjectStorageClassesAtFileScope) {
  EXPECT_EQ(Unit("register int r;"), std::vector<std::string>{"1: Error[Pe149]"});
  // The rejected register is dropped rather than stored, and r is still declared, so later uses of
  // the name can be resolved.
  EXPECT_EQ(VariableOf("r")->storage_kind, dsc_none);
}

TEST_F(EntityDeclarations, AnAddressPlacementMakesADefinition) {
  // An empty hook accepts the address without changing the type or the record. The declaration of
  // z, without "@", is the counterpart showing that extern alone leaves the symbol undefined.
  declaration_services.check_placement = [](type_entry*&, entity_attribute_record*, const source_position*, int) {};
  EXPECT_EQ(Unit("extern int y @ 0x5000;"), std::vector<std::string>{});
  EXPECT_TRUE(Visible("y")->flags_a & sfa_defined);
  EXPECT_EQ(Unit("extern int z;"), std::vector<std::string>{});
  EXPECT_FALSE(Visible("z")->flags_a & sfa_defined);
}

// In the third row only the static s draws Pe177; the block-scope extern and the routine
// declaration do not. A type conflict with a file-scope variable is Pe159 here, not the Pe147 used
// between two file-scope declarations.
TEST_F(EntityDeclarations, BlockScopeDeclarations) {
  struct Case {
    const char* file_scope;
    const char* body;
    std::vector<std::string> messages;
  } cases[] = {
      {"", "int x; int x;", {"1: Error[Pe101]", "1: Warning[Pe177]"}},
      {"", "int x; extern int x;", {"1: Error[Pe101]", "1: Warning[Pe177]"}},
      {"", "static int s; extern int e; int f(void);", {"1: Warning[Pe177]"}},
      {"int g;", "extern double g;", {"1: Error[Pe159]"}},
      {"", "static int h(void);", {}},
      {"", "register int h(void);", {"1: Error[Pe086]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(InFunction(c.file_scope, c.body), c.messages) << c.body;
}

// Outside strict mode the same declaration is accepted silently, as the table above shows.
TEST_F(EntityDeclarations, StaticRoutinesInBlocksByMode) {
  strict_mode = true;
  fold_settings.strict_mode_severity = ds_error;
  EXPECT_EQ(InFunction("", "static int h(void);"), std::vector<std::string>{"1: Error[Pe129]"});
}

TEST_F(EntityDeclarations, BlockStaticsHaveNoLinkage) {
  Mode(ld_ansi_c);
  Source("static int s; register int a;");
  // The body is opened by hand because the lookups and curr_function_il_scope below need the scope
  // to be still open; InFunction would already have popped it.
  routine_entry* routine = OpenBody();
  ReadBlockDeclarations();
  variable_entry* s = VariableOf("s");
  variable_entry* a = VariableOf("a");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(s->storage_kind, dsc_static);
  EXPECT_TRUE(s->header.flags_a & scfa_local);
  EXPECT_TRUE(routine->flags[1] & rf1_has_local_static);
  EXPECT_EQ(a->storage_kind, dsc_register);
  // The static s was declared first, yet a heads the list, so s was not entered ahead of it as an
  // automatic variable.
  EXPECT_EQ(curr_function_il_scope->auto_variables, a);
  pop_scope();
  EXPECT_EQ(Reported(), (std::vector<std::string>{"1: Warning[Pe177]", "1: Warning[Pe177]"}));
}

TEST_F(EntityDeclarations, BlockExternsJoinTheirEntityThroughTheExternalRecord) {
  // The file-scope definition after the block reuses the variable the block declared.
  InFunction("", "extern int x;");
  // The block is closed by now, so VariableOf cannot be used to find x. The record hanging on the
  // identifier outlives the scope and still points to the variable.
  variable_entry* from_block = static_cast<variable_entry*>(
      identifier_of_spelling("x", 1)->extern_and_using->value.extern_info->entity);
  ASSERT_NE(from_block, nullptr);
  // FileDeclarations carries on in the current state, whereas InFunction would call Mode first.
  // The definition can thus meet the record left by the block.
  FileDeclarations("int x;");
  EXPECT_EQ(VariableOf("x"), from_block);
  EXPECT_EQ(Reported(), std::vector<std::string>{});

  // Two blocks that disagree on the type.
  EXPECT_EQ(InFunction("", "extern int y;"), std::vector<std::string>{});
  // Source and BlockDeclarations are called directly for the same reason: the second body must see
  // what the first one recorded for y.
  Source("extern double y;");
  BlockDeclarations();
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe159]"});

  // A block extern of a file-scope static has internal linkage and the same variable.
  EXPECT_EQ(InFunction("static int z;", "extern int z;"), std::vector<std::string>{});
  symbol_entry* record = identifier_of_spelling("z", 1)->extern_and_using;
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(static_cast<variable_entry*>(record->value.extern_info->entity)->storage_kind, dsc_static);
}

}  // namespace

namespace {

using Strings = std::vector<std::string>;

class OldGnuTypedefs : public EntityFixture {
protected:
  OldGnuTypedefs() {
    // The names read in the expressions are referenced; nothing here keeps the references.
    pending_ref_hooks.record_symbol_reference_full = [](uint32_t, uint8_t, void*, uint32_t, const source_position*) {};
  }
  // The hooks are global, so the no-op recorder is removed before another fixture runs.
  ~OldGnuTypedefs() override { pending_ref_hooks = {}; }
  // Looks one level through the typedef and describes the type it refers to. A missing name, or
  // one that is not a type, gives "no typedef", which never equals a type description, so
  // comparisons fail instead of crashing.
  static std::string TypedefType(const char* name) {
    symbol_entry* symbol = Visible(name);
    if (!symbol || symbol->kind != sk_type) return "no typedef";
    return Describe(symbol->value.type->typeref.referenced_type);
  }
};

TEST_F(OldGnuTypedefs, TheExpressionAfterTheEqualsSignGivesTheType) {
  // No implicit-int message: the expression gives the type; the declarators go on after it.
  EXPECT_EQ(Unit("typedef d = 1.5, c = 'c' + 1L; d x; c y;", ld_ansi_c, false, true, 30099), Strings{});
  EXPECT_EQ(TypedefType("d"), "double");
  EXPECT_EQ(TypedefType("c"), "long");
  // The variable's type is the typedef entry itself, compared by pointer, not the double beneath
  // it.
  EXPECT_EQ(VariableOf("x")->type, Visible("d")->value.type);
  // The expression is only read for its type: the assignment inside changes nothing and
  // an object keeps its qualifiers.
  EXPECT_EQ(Unit("extern const short s; int n; typedef q = s, a = (n = 3); q z;", ld_ansi_c, false, true, 30000),
            Strings{});
  EXPECT_EQ(TypedefType("q"), "const short");
  EXPECT_EQ(TypedefType("a"), "int");
  EXPECT_EQ(VariableOf("n")->init_kind, vik_none);
}

// Declaring v with the resulting error type adds no second message.
TEST_F(OldGnuTypedefs, AnExpressionInErrorGivesTheErrorType) {
  EXPECT_EQ(Unit("typedef e = undeclared; e v;", ld_ansi_c, false, true, 30000), Strings{"1: Error[Pe020]"});
  EXPECT_EQ(TypedefType("e"), "error");
}

// Each row breaks one condition: version 30100 instead of the accepted 30099, GNU mode off, or an
// explicit int. Only the presence of some message is required, not which one.
TEST_F(OldGnuTypedefs, OnlyOldGnuCWithoutATypeSpecifierHasTheForm) {
  struct Case {
    const char* text;
    bool gnu;
    uint32_t version;
  } cases[] = {
      {"typedef t = 1.5;", true, 30100},
      {"typedef t = 1.5;", false, 30000},
      {"typedef int t = 1.5;", true, 30000},
  };
  for (const Case& c : cases) {
    EXPECT_NE(Unit(c.text, ld_ansi_c, false, c.gnu, c.version), Strings{}) << c.text;
    EXPECT_NE(TypedefType("t"), "double") << c.text;
  }
}

}  // namespace

namespace {

using Strings = std::vector<std::string>;

class AttributeDeclarations : public EntityFixture {
protected:
  AttributeDeclarations() {
    attribute_one_time_init();
    lexical_settings.cpp0x = lexical_settings.cpp0x_attributes = true;
    // The file scope was pushed in C; C++ defers access checks to it.
    deferred_access_scope_depth = 0;
  }
  // These settings are global too; leaving them on would change how later tests read "[[" and
  // check access.
  ~AttributeDeclarations() override {
    lexical_settings.cpp0x = lexical_settings.cpp0x_attributes = false;
    deferred_access_scope_depth = -1;
  }
};

TEST_F(AttributeDeclarations, AttributesOfAnAttributeDeclarationAppertainToNoEntity) {
  struct Case {
    const char* text;
    std::vector<std::string> messages;
  } cases[] = {
      {"[[]]; int x;", {}},
      {"[[noreturn]];", {"1: Error[Pe1835]"}},
      {"[[noreturn]];\n[[noreturn]] void f(); int y;", {"1: Error[Pe1835]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unit(c.text, ld_cplusplus), c.messages) << c.text;
}

TEST_F(AttributeDeclarations, AttributesOfATagGoToItsType) {
  EXPECT_EQ(Unit("enum E { e };", ld_cplusplus), Strings{});
  identifier_entry* identifier = identifier_of_spelling("E", 1);
  // Visible returns only symbols of the ordinary name space, so the identifier's chain is walked
  // by hand until the enum tag turns up.
  symbol_entry* tag = identifier ? identifier->active : nullptr;
  while (tag && tag->kind != sk_enum) tag = tag->next;
  ASSERT_NE(tag, nullptr);
  Source("[[noreturn]]");
  // The first token must be current before the state is set up, since the state takes its start
  // position and the attribute parser begins there.
  get_token();
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  state.declarator_attributes.head = parse_attribute_list(al_declaration_start);
  state.entity = tag;
  apply_declaration_attributes(&state, false);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe1835]"});
  // The attribute is attached to the enum's type even though Pe1835 was reported for it.
  EXPECT_NE(tag->value.type->header.attributes, nullptr);
}

}  // namespace
