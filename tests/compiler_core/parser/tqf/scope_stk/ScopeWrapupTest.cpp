// The end-of-scope checks: names declared but never used, set but never used, referenced but
// never defined, and the inline-function violations judged at the end of the file.
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "tests/compiler_core/parser/tqf/scope_stk/ScopeTestSupport.h"
#include "tests/support/FrontEndSetup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;
using testing::Not;

// Builds symbols and IL entries by hand, sets their use marks directly, and matches what the
// end-of-scope checks print. The checks are reached in three ways: by popping a scope, by wrapping
// up the file scope, or by passing one symbol to end_of_scope_symbol_check. StartWithSources must
// run first, because it opens the file scope and registers the two sources that positions are
// mapped to. Each declaration sits on a chosen line, so the line in a message tells which symbol
// caused it, and a missing line shows that a symbol was accepted.
class EndOfScope : public ScopeFixture {
protected:
  void StartWithSources(language_dialect_kind dialect) {
    Start(dialect);
    // Messages are recorded with their fill-ins unexpanded, which is why the expected texts
    // contain %n instead of a name.
    RecordTexts();
    // Some checks only give a remark, so remarks have to be on for their text to reach the
    // console.
    MsConsole::Instance().SetRemarksEnabled(true);
    source_file_entry* main = SourceFile("main.c", "#include \"inc.h\"\nint a;\nint b;\nint c;\nint d;\n", 1);
    SourceFile("inc.h", "static int h;\n", 6, main)->attributes |= sfa_not_primary;
  }

  static symbol_entry* DeclareRoutine(const char* name, source_position position, uint8_t storage, uint8_t marks) {
    routine_entry* routine = alloc_routine();
    routine->header.name = name;
    routine->storage_kind = storage;
    // The marks are written through the accessor's result. They stand for what earlier uses and
    // definitions would have recorded, so a value of 0 is a routine that was neither referenced
    // nor defined.
    routine_use_marks(routine) = marks;
    symbol_entry* symbol = Declare(sk_routine, name, position);
    symbol->value.routine = routine;
    return symbol;
  }

  // A member function of the class whose member scope is `members`.
  static routine_entry* Member(il_scope* members, const char* name, source_position position, uint8_t member_flags,
                               uint8_t marks) {
    routine_entry* routine = alloc_routine();
    routine->header.name = name;
    routine->member_flags = member_flags;
    routine_use_marks(routine) = marks;
    // The symbol is made but not entered in the symbol table, so the checks can reach the member
    // only through the class's routine list.
    symbol_entry* symbol = make_symbol(sk_member_function, Name(name), position);
    symbol->value.routine = routine;
    // This link back is what gives a check the member's position and name when it starts from the
    // routine.
    routine->header.symbol = symbol;
    // Members are added at the head, so the list runs in the reverse order of the calls.
    routine->next = members->routines;
    members->routines = routine;
    return routine;
  }

  // Runs the check with the final argument true, which marks the end of the unit, and leaves the
  // file scope on the stack, so a test can go on using it.
  static void WrapUpFileScope() { wrapup_scope(il_header.file_scope, sk_file, &file_scope_pointers_block, true); }
};

// The three variables differ in place and use: "s" is unused in the main source, "h" is unused in
// the header, and "u" has its value-used bit set. The same message is a warning for the first, a
// remark for the second, and absent for the third.
TEST_F(EndOfScope, AnUnusedFileScopeNameIsAWarningInThePrimaryFileAndARemarkInAHeader) {
  StartWithSources(ld_ansi_c);
  DeclareVariable("s", At(2, 12), stk_static);
  DeclareVariable("h", At(6, 12), stk_static);
  symbol_entry* used = DeclareVariable("u", At(3, 12), stk_static);
  used->bytes[0] |= svu_value_used;
  // A file scope is checked only when it is wrapped up at the end of the unit.
  wrapup_scope(il_header.file_scope, sk_file, &file_scope_pointers_block, false);
  EXPECT_EQ(Printed(), "");
  WrapUpFileScope();
  EXPECT_THAT(Printed(), HasSubstr("\"main.c\",2  Warning[Pe177]: %n was declared but never referenced"));
  EXPECT_THAT(Printed(), HasSubstr("\"inc.h\",1  Remark[Pe177]: %n was declared but never referenced"));
  EXPECT_THAT(Printed(), Not(HasSubstr("\"main.c\",3")));
}

// Having been set does not count as a use. Both variables carry the set bit, but only "r" also has
// the used bit, so exactly one text may be composed when the block is popped.
TEST_F(EndOfScope, AVariableSetButNeverReadIsAWarningWhenItsBlockCloses) {
  StartWithSources(ld_ansi_c);
  OpenFunction("f");
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  symbol_entry* set_only = DeclareVariable("t", At(3, 9));
  set_only->bytes[0] |= svu_value_set;
  symbol_entry* read = DeclareVariable("r", At(4, 9));
  read->bytes[0] |= svu_value_set | svu_value_used;
  pop_scope();
  EXPECT_THAT(Composed(), testing::ElementsAre("%n was set but never used"));
  EXPECT_THAT(Printed(), HasSubstr("\"main.c\",3  Warning[Pe550]"));
}

TEST_F(EndOfScope, AnUnreferencedParameterIsARemarkExceptInMain) {
  StartWithSources(ld_ansi_c);
  // Both rounds declare the same unused parameter, and only the function's name changes. The
  // composed texts of both rounds add up to one, so one of the two functions must stay silent.
  for (const char* function : {"f", "main"}) {
    OpenFunction(function);
    symbol_entry* parameter = DeclareVariable("argc", At(2, 14));
    // This mark makes the check treat the variable as a parameter, which gets a message of its own
    // rather than the one for unused variables.
    parameter->word2.flag_byte |= vsm_parameter;
    parameter->value.variable->routine = scope_stack[function_scope_depth].assoc_routine;
    pop_scope();
  }
  EXPECT_THAT(Composed(), testing::ElementsAre("%n was never referenced"));
  EXPECT_THAT(Printed(), HasSubstr("Remark[Pe826]"));
}

TEST_F(EndOfScope, AStaticRoutineCalledButNeverDefinedIsAnError) {
  StartWithSources(ld_ansi_c);
  DeclareRoutine("called", At(2, 13), stk_static, rum_referenced);
  DeclareRoutine("unused", At(3, 13), stk_static, 0);
  symbol_entry* defined = DeclareRoutine("defined", At(4, 13), stk_static, rum_referenced | rum_defined);
  (void)defined;
  WrapUpFileScope();
  EXPECT_THAT(Printed(), HasSubstr("\"main.c\",2  Error[Pe114]: %n was referenced but not defined"));
  EXPECT_THAT(Printed(), HasSubstr("\"main.c\",3  Warning[Pe177]"));
  EXPECT_THAT(Printed(), Not(HasSubstr("\"main.c\",4")));
}

// Both tests run the same declaration and change only the GNU mode. The routine is returned so
// that they can also look at what the check did to its storage class.
class UndefinedStaticRoutine : public EndOfScope {
protected:
  // A block-scope declaration of a static routine that is called but never defined.
  routine_entry* CheckDeclaration(bool gnu) {
    StartWithSources(ld_ansi_c);
    // Set after the unit has started and before the check that reads it. The base fixture restores
    // type_language, so the mode doesn't leak into other tests.
    type_language.gnu_c_mode = gnu;
    routine_entry* routine = alloc_routine();
    routine->storage_kind = stk_static;
    routine_use_marks(routine) = rum_referenced;
    OpenFunction("f");
    // A block-scope declaration is a symbol of its own that reaches the routine through
    // extern_info. The use marks and the storage class are on the routine, so that is where the
    // check has to look.
    symbol_entry* declaration = make_symbol(sk_extern_routine, Name("g"), At(3, 17));
    declaration->value.extern_info->entity = routine;
    end_of_scope_symbol_check(declaration, sk_block, nullptr);
    return routine;
  }
};

TEST_F(UndefinedStaticRoutine, IsAnErrorInC) {
  routine_entry* routine = CheckDeclaration(false);
  EXPECT_THAT(Printed(), HasSubstr("Error[Pe114]"));
  // An error leaves the routine as it was declared.
  EXPECT_EQ(routine->storage_kind, stk_static);
}

TEST_F(UndefinedStaticRoutine, IsTreatedAsExternInGnuC) {
  routine_entry* routine = CheckDeclaration(true);
  EXPECT_THAT(Printed(), HasSubstr("Warning[Pe1851]: static %n treated as extern"));
  // The check changes the shared routine, not just the message: from here on it counts as declared
  // only, so its definition is expected from elsewhere.
  EXPECT_EQ(routine->storage_kind, stk_declared_only);
}

// Strict C99 asks for a definition even when the routine is never used, while other C modes say
// nothing. In C++ the routine must be referenced and undefined to be reported, and GNU mode lowers
// that error to a warning.
TEST_F(EndOfScope, AnInlineRoutineWithoutDefinitionIsReportedWhereTheLanguageAsksForOne) {
  struct Case {
    language_dialect_kind dialect;
    bool strict_c99;
    bool gnu;
    uint8_t marks;
    const char* expected;  // null: no message
  };
  const Case cases[] = {
      {ld_ansi_c, true, false, 0, "Error[Pe1052]: a definition is required for inline %n"},
      {ld_ansi_c, true, false, rum_referenced, "[Pe1052]"},
      {ld_ansi_c, false, false, 0, nullptr},
      {ld_cplusplus, false, false, rum_referenced, "Error[Pe821]: extern inline %n was referenced"},
      {ld_cplusplus, false, true, rum_referenced, "Warning[Pe821]"},
      {ld_cplusplus, false, false, rum_referenced | rum_defined, nullptr},
      {ld_cplusplus, false, false, 0, nullptr},
      // What the compiler declares it defines when it is used.
      {ld_cplusplus, false, false, rum_referenced | rum_special_member, nullptr},
  };
  StartWithSources(ld_ansi_c);
  char name[] = "i0";
  for (const Case& c : cases) {
    // The dialect is switched without starting a new unit, so all cases share one file scope and
    // one growing console text.
    language_dialect = c.dialect;
    c99_mode = strict_mode = c.strict_c99;
    type_language.gnu_cplusplus_mode = c.gnu;
    // The console text only grows, so its length is noted before the case and the part after it is
    // what this case printed.
    size_t seen = Printed().size();
    symbol_entry* routine = DeclareRoutine(name, At(2, 13), stk_declared_only, c.marks);
    // The routine becomes inline only after it is declared, so the flag must be in place before
    // the check below reads it.
    routine->value.routine->flags[0] |= rf0_inline;
    end_of_scope_symbol_check(routine, sk_file, nullptr);
    std::string printed = Printed().substr(seen);
    if (c.expected)
      EXPECT_THAT(printed, HasSubstr(c.expected)) << name;
    else
      EXPECT_EQ(printed, "") << name;
    // Each case gets a new name, i0 to i7, so that no declaration is taken for a repeat of an
    // earlier one. The single digit allows ten cases.
    name[1]++;
  }
  // The fixture's destructor resets strict_mode but not c99_mode, so the test has to clear it
  // here.
  c99_mode = false;
}

// An array with an int element takes one element in old C for external storage and in ANSI C for
// static storage. In ANSI C an external one is an error, and so is a static variable of an
// incomplete structure, which has no bound to fill in.
TEST_F(EndOfScope, AnExternArrayOfUnknownBoundTakesOneElementWhereCAllowsIt) {
  struct Case {
    language_dialect_kind dialect;
    uint8_t storage;
    bool struct_type;
    const char* expected;
    bool one_element;
  };
  const Case cases[] = {
      {ld_old_c, stk_external, false, "Remark[Pe1682]: array %n assumed to have one element", true},
      {ld_ansi_c, stk_static, false, "Remark[Pe1682]", true},
      {ld_ansi_c, stk_external, false, "Error[Pe235]: variable %sq was declared with a never-completed type|a", false},
      {ld_ansi_c, stk_static, true, "Error[Pe235]", false},
  };
  // Paired with ForgetTypeSystem at the end, so that the types set up for this test do not stay
  // behind for others.
  PrepareTypeSystem();
  StartWithSources(ld_ansi_c);
  OpenFunction("f");
  for (const Case& c : cases) {
    language_dialect = c.dialect;
    type_entry* element = cached_integer_type(ik_int);
    if (c.struct_type) {
      element = alloc_type(tk_struct);
      element->type_flags |= tf_incomplete;
    }
    // A new array type is built for each case, because an array that was given one element in an
    // earlier case would no longer have an unknown bound.
    type_entry* unknown_bound = alloc_type(tk_array);
    unknown_bound->array.element_type = element;
    variable_entry* variable = alloc_variable(c.storage);
    // In the structure case the variable has the incomplete structure itself as its type, and the
    // array made above is not used.
    variable->type = c.struct_type ? element : unknown_bound;
    symbol_entry* declaration = make_symbol(sk_extern_variable, Name("a"), At(3, 17));
    declaration->value.extern_info->entity = variable;
    size_t seen = Printed().size();
    end_of_scope_symbol_check(declaration, sk_block, nullptr);
    EXPECT_THAT(Printed().substr(seen), HasSubstr(c.expected));
    // The type is read again from the variable, and typerefs are skipped, so the result holds
    // whether the check completed the array in place or gave the variable another type.
    type_entry* result = f_skip_typerefs(variable->type);
    // The kind is tested first, since element_count has a meaning only for an array. For the
    // structure the comparison is therefore false, as the table expects.
    EXPECT_EQ(result->kind == tk_array && result->array.element_count == 1, c.one_element) << c.expected;
  }
  language_dialect = ld_ansi_c;
  ForgetTypeSystem();
}

// Prepares C++ tests of names that a for-init declaration hides. It installs a simple lookup for
// the moment the for-init scope closes and puts the earlier hook back at the end, because the base
// fixture doesn't save this one.
class ForInitScoping : public EndOfScope {
protected:
  ForInitScoping() : savedLookup_(lookup_hidden_by_for_init) {
    StartWithSources(ld_cplusplus);
    // Lookup once the for-init scope is gone: the name's visible declaration.
    lookup_hidden_by_for_init = [](symbol_entry* symbol, int32_t) { return symbol->identifier->active; };
  }
  ~ForInitScoping() override { lookup_hidden_by_for_init = savedLookup_; }

  static symbol_entry* UsedVariable(const char* name, source_position position) {
    symbol_entry* symbol = DeclareVariable(name, position);
    // Marked as used so that no unused-variable message mixes with the for-init ones.
    symbol->bytes[0] |= svu_value_used;
    return symbol;
  }
  // A for statement whose for-init declares `name` again, in the innermost block.
  static void ForInitDeclaring(const char* name) {
    // The outer name must already be declared at this point. When the for-init scope is popped,
    // the lookup finds that name again, and this is how the pair of outer and for-init
    // declarations becomes known.
    push_for_init_scope();
    UsedVariable(name, At(3, 12));
    pop_scope();
  }

  symbol_entry* (*savedLookup_)(symbol_entry*, int32_t);
};

// After the loop, "i" means the outer variable. Under the old rules the loop's "i" would have
// lived on to the end of the enclosing block, so the same reference would have meant the other
// one.
TEST_F(ForInitScoping, AUseOfTheOuterNameIsReported) {
  OpenFunction("f");
  symbol_entry* outer = UsedVariable("i", At(2, 7));
  ForInitDeclaring("i");
  EXPECT_TRUE(outer->flags_c & sfc_hidden_by_for_init);

  report_for_init_difference(outer, At(4, 3));
  EXPECT_THAT(Composed(), testing::Contains(
                              "reference is to %nd1 -- under old for-init scoping rules it would have been %nd2"));
  EXPECT_THAT(Printed(), HasSubstr("\"main.c\",4  Warning[Pe780]"));
  // A variable that no for-init declaration ever hid has no recorded pair. Asking about it is an
  // internal error, so callers must test the hidden flag first.
  symbol_entry* unrelated = DeclareVariable("k", At(4, 7));
  EXPECT_THAT(StopText([&] { report_for_init_difference(unrelated, At(5, 1)); }),
              HasSubstr("report_for_init_difference: entry not found"));
}

// The hidden mark lasts only as long as the block that contains the for statement. The outer
// variable lives in the function body, one scope further out, so it outlives the block and must
// lose the mark when that closes.
TEST_F(ForInitScoping, ClosingTheEnclosingBlockGivesTheOuterNameBack) {
  OpenFunction("f");
  symbol_entry* outer = UsedVariable("i", At(2, 7));
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  ForInitDeclaring("i");
  EXPECT_TRUE(outer->flags_c & sfc_hidden_by_for_init);
  pop_scope();
  EXPECT_FALSE(outer->flags_c & sfc_hidden_by_for_init);
  // Puts back the hook found at construction, which stops when called. The destructor stores the
  // same value again, which changes nothing.
  lookup_hidden_by_for_init = savedLookup_;

  // Without the lookup installed, a for-init declaration stops loudly rather than going unchecked.
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  push_for_init_scope();
  DeclareVariable("j", At(6, 12));
  EXPECT_THAT(StopText([] { pop_scope(); }), HasSubstr("lookup_hidden_by_for_init: hook not installed"));
}

// The first call passes with symbol and entry both outside a class. The second differs only in the
// symbol's member bit, so the stop comes from that disagreement and from nothing else.
TEST_F(EndOfScope, ASymbolAndItsEntryMustAgreeOnTheirClass) {
  StartWithSources(ld_cplusplus);
  OpenFunction("f");
  symbol_entry* symbol = DeclareVariable("m", At(2, 7));
  symbol->bytes[0] |= svu_value_used;
  end_of_scope_symbol_check(symbol, sk_block, nullptr);
  // Declared as a member of a class its entry knows nothing of.
  symbol->flags_a |= sfa_class_member;
  EXPECT_THAT(StopText([&] { end_of_scope_symbol_check(symbol, sk_block, nullptr); }),
              HasSubstr("end_of_scope_symbol_check: sym/il-entry parent-class mismatch"));
}

// The two labels fail in opposite ways: "missing" has no statement, so it counts as undefined and
// is an error, while "unused" has one but is never jumped to and gets a warning.
TEST_F(EndOfScope, LabelsMustBeDefinedAndShouldBeUsed) {
  StartWithSources(ld_ansi_c);
  OpenFunction("f");
  symbol_entry* missing = Declare(sk_label, "missing", At(2, 1));
  missing->value.label = alloc_label();
  symbol_entry* unused = Declare(sk_label, "unused", At(3, 1));
  unused->value.label = alloc_label();
  // Only a non-null statement is needed for the label to count as defined. The pointer leads to a
  // symbol, not a statement, so a check that read through it would break this test.
  unused->value.label->statement = reinterpret_cast<statement_entry*>(unused);
  pop_scope();
  EXPECT_THAT(Printed(), HasSubstr("\"main.c\",2  Error[Pe114]"));
  EXPECT_THAT(Printed(), HasSubstr("\"main.c\",3  Warning[Pe177]"));
}

// A virtual function declared inline and defined nowhere: an error in strict mode, else a warning
// only where the back end needs the class prelowered; either way it is no longer inline.
TEST_F(EndOfScope, AVirtualInlineFunctionNeverDefinedIsReportedAndNoLongerInline) {
  struct Case {
    const char* name;
    bool strict;
    bool prelowered;
    const char* expected;
  };
  const Case cases[] = {
      {"strict", true, false, "\"main.c\",2  Error[Pe825]"},
      {"prelowered", false, true, "\"main.c\",2  Warning[Pe825]"},
      {"neither", false, false, nullptr},
  };
  StartWithSources(ld_cplusplus);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    strict_mode = c.strict;
    // The replacement hook can't capture the case, so it reads this static, which is assigned anew
    // for each case.
    static bool prelowered;
    prelowered = c.prelowered;
    auto saved = class_needs_prelowering;
    class_needs_prelowering = [](type_entry*) { return prelowered; };
    symbol_entry* class_symbol = DeclareClass("Visible", At(2, 8));
    il_scope* members = alloc_il_scope(sk_class, new_entity_number(), nullptr);
    // The check finds the member functions through this scope, so it has to be attached before the
    // class symbol is checked.
    class_symbol->value.type->class_type.supplement->scope = members;
    // "f" is virtual, inline and undefined and so meets all the conditions. "g" fails one of them
    // by being defined, and "h" fails another by not being virtual.
    routine_entry* never_defined = Member(members, "f", At(2, 20), rmf_virtual, 0);
    routine_entry* defined = Member(members, "g", At(3, 20), rmf_virtual, rum_defined);
    routine_entry* not_virtual = Member(members, "h", At(4, 20), 0, 0);
    for (routine_entry* routine : {never_defined, defined, not_virtual}) routine->flags[0] |= rf0_inline;
    // Taken after the declarations, so that anything printed while the class was declared is not
    // counted as the check's output.
    std::string before = Printed();
    end_of_scope_symbol_check(class_symbol, sk_file, nullptr);
    std::string reported = Printed().substr(before.size());
    // The hook is restored before the expectations, so each round starts from the real one.
    class_needs_prelowering = saved;
    if (c.expected)
      EXPECT_THAT(reported, HasSubstr(c.expected));
    else
      EXPECT_EQ(reported, "");
    EXPECT_THAT(reported, Not(HasSubstr("\"main.c\",3")));
    EXPECT_THAT(reported, Not(HasSubstr("\"main.c\",4")));
    // Inline is removed in all three cases, even where nothing is printed. The other two functions
    // keep it, so the change is tied to the missing definition of a virtual function.
    EXPECT_FALSE(never_defined->flags[0] & rf0_inline);
    EXPECT_TRUE(defined->flags[0] & rf0_inline);
    EXPECT_TRUE(not_virtual->flags[0] & rf0_inline);
  }
}

// A class that no other unit sees defines its used members here or nowhere: a virtual member
// function says so with 1380, any other used member with 114. The same class in a named
// namespace is no one's concern here.
TEST_F(EndOfScope, UsedMembersOfAClassInAnUnnamedNamespaceMustBeDefinedHere) {
  StartWithSources(ld_cplusplus);
  // The namespace gets no name here, and that is what makes it unnamed for the check.
  namespace_entry* space = alloc_namespace(0);
  il_scope* namespace_scope = alloc_il_scope(sk_namespace, new_entity_number(), nullptr);
  namespace_scope->assoc = space;
  symbol_entry* class_symbol = DeclareClass("Hidden", At(2, 8));
  type_entry* type = class_symbol->value.type;
  // From the class type the check can follow the parent scope to the namespace entry. Without this
  // link the class would not be seen as lying in the unnamed namespace.
  type->header.parent_scope = namespace_scope;
  il_scope* members = alloc_il_scope(sk_class, new_entity_number(), nullptr);
  members->assoc = type;
  type->class_type.supplement->scope = members;
  Member(members, "virtual_used", At(2, 20), rmf_virtual, rum_referenced);
  Member(members, "plain_used", At(3, 10), 0, rum_referenced);
  Member(members, "virtual_unused", At(4, 10), rmf_virtual, 0);
  Member(members, "defined", At(5, 10), 0, rum_referenced | rum_defined);
  Member(members, "generated", At(5, 20), 0, rum_referenced | rum_special_member);
  end_of_scope_symbol_check(class_symbol, sk_namespace, nullptr);
  EXPECT_THAT(Printed(), HasSubstr("\"main.c\",2  Error[Pe1380]: virtual %n was referenced but not defined"));
  EXPECT_THAT(Printed(), HasSubstr("\"main.c\",3  Error[Pe114]"));
  EXPECT_THAT(Printed(), Not(HasSubstr("\"main.c\",4")));
  EXPECT_THAT(Printed(), Not(HasSubstr("\"main.c\",5")));
  std::string before = Printed();
  // Only the name changes. The same undefined members are checked again, and the console text must
  // stay as it was, because another unit could define them.
  space->header.name = "Named";
  end_of_scope_symbol_check(class_symbol, sk_namespace, nullptr);
  EXPECT_EQ(Printed(), before);
}

TEST_F(EndOfScope, InlineViolationsAreJudgedAtTheEndOfTheFile) {
  StartWithSources(ld_ansi_c);
  // An inline definition leaves the external one to another unit: the target may omit it.
  fe_adapter_hooks.routine_definition_may_be_omitted = [](routine_entry*) { return true; };
  routine_entry* stays_inline = OpenFunction("i");
  stays_inline->storage_kind = stk_external;
  stays_inline->flags[0] |= rf0_inline;
  stays_inline->flags[1] |= rf1_inline_definition_only;
  variable_entry* local_static = alloc_variable(stk_static);
  // A violation belongs to the function that is open when it is recorded, so the calls have to
  // come before the pop. With a variable it is reported as 1030, and with a null entry as 1031.
  record_inline_violation(local_static, At(2, 14));
  record_inline_violation(nullptr, At(3, 10));
  pop_scope();
  routine_entry* loses_inline = OpenFunction("j");
  loses_inline->storage_kind = stk_external;
  loses_inline->flags[0] |= rf0_inline;
  loses_inline->flags[1] |= rf1_inline_definition_only;
  record_inline_violation(alloc_variable(stk_static), At(4, 14));
  pop_scope();
  // A later declaration without "inline" makes the definition an external one.
  loses_inline->flags[1] &= uint8_t(~rf1_inline_definition_only);
  // Neither recording nor closing the bodies prints anything, since a later declaration can still
  // change the outcome.
  EXPECT_EQ(Printed(), "");
  report_inline_violations();
  EXPECT_THAT(Printed(), HasSubstr("\"main.c\",2  Error[Pe1030]"));
  EXPECT_THAT(Printed(), HasSubstr("\"main.c\",3  Error[Pe1031]"));
  EXPECT_THAT(Printed(), Not(HasSubstr("\"main.c\",4")));
}

}  // namespace
