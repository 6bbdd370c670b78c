// C function bodies read by the front end and lowered when their scope closes, shown in the
// text form of IlDump.h. The expected bodies are written from the rules of the C pass: conditions
// become truth values, known conditions fold, casts to void of discarded values vanish, for
// statements that declare move the declaration in front of the loop, and bool increments and
// compound assignments on bools become assignments.
#include "compiler_core/parser/tqf/decl_inits/compound_literal_initializers.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf_specific/constant_pool/PaConstantPool.h"
#include "tests/compiler_core/parser/tqf/class_decl/ClassLayoutSetup.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/expr/braced_primaries.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"
#include "tests/compiler_core/parser/tqf/lower_il/IlDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>& Bodies() {
  static std::vector<std::string> bodies;
  return bodies;
}

class C99Bodies : public EntityFixture {
protected:
  C99Bodies() : savedLowering_(lower_routine_body_region) {
    declaration_services.function_definition = function_definition;
    statements_one_time_init();
    statements_init_for_compilation();
    reset_structured_statement_stack();
    reset_lowering_contexts();
    skip_back_end = false;
    front_end_error_count = 0;
    Bodies().clear();
    install_type_identity_answers();
    conversion_hooks.is_null_pointer_constant = [](expr_node* node) {
      return node && node->kind == enk_constant && is_null_pointer_constant(node->constant);
    };
    pending_ref_hooks.record_symbol_reference_full = [](uint32_t, uint8_t, void*, uint32_t, const source_position*) {};
    // No routine of these units is declared not to return.
    fe_adapter_hooks.entity_has_current_pragma_attribute = [](routine_entry*) { return false; };
    // Each closed body is lowered and its text kept before the unit goes on.
    lower_routine_body_region = [](int32_t region) {
      lower_il_region(region);
      Bodies().push_back(il_dump::Statement(il_header.region_scope[region]->statement));
    };
  }
  ~C99Bodies() override {
    lower_routine_body_region = savedLowering_;
    pending_ref_hooks = {};
    conversion_hooks.is_null_pointer_constant = nullptr;
    fe_unit_hooks.identical_types = nullptr;
    fe_unit_hooks.compatible_types = nullptr;
  }

  // The messages of a unit, which starts with the lowering's per-unit state reset.
  std::vector<std::string> Messages(const std::string& text, bool c99, bool gnu = false) {
    Bodies().clear();
    lower_il_init_for_compilation();
    return Unit(text, ld_ansi_c, c99, gnu);
  }

  // The lowered body of the unit's last function; messages fail the test.
  std::string Lowered(const std::string& text, bool c99 = false) {
    for (const std::string& message : Messages(text, c99))
      EXPECT_EQ(message.find("Error"), std::string::npos) << text << ": " << message;
    return Bodies().empty() ? "<not lowered>" : Bodies().back();
  }

private:
  void (*savedLowering_)(int32_t);
};

struct Case {
  const char* body;
  const char* lowered;
};

const char* const declarations = "int g(int); int x; char c; ";

std::string Function(const char* body) { return std::string(declarations) + "void f(void) { " + body + " }"; }

TEST_F(C99Bodies, ConditionsBecomeTruthValuesAndKnownOnesFold) {
  const Case cases[] = {
      {"if (x) g(1);", "{ if ((x != 0)) g(1); return; }"},
      {"while (x) x--;", "{ while ((x != 0)) x--; return; }"},
      {"do ; while (x < 2);", "{ do ; while ((x < 2)); return; }"},
      {"x = !x;", "{ (x = !(x != 0)); return; }"},
      {"x = x && g(2);", "{ (x = ((x != 0) && (g(2) != 0))); return; }"},
      {"x = x || c;", "{ (x = ((x != 0) || ((int)c != 0))); return; }"},
      {"x = 0 && g(2);", "{ (x = 0); return; }"},
      {"x = 1 || g(2);", "{ (x = 1); return; }"},
      {"x = 1 && g(2);", "{ (x = (g(2) != 0)); return; }"},
      {"x = 1 ? g(1) : g(2);", "{ (x = g(1)); return; }"},
      {"x = 0 ? g(1) : g(2);", "{ (x = g(2)); return; }"},
      {"x = x ? g(1) : g(2);", "{ (x = ((x != 0) ? g(1) : g(2))); return; }"},
      {"x = g(1) && 0;", "{ (x = ((g(1) != 0) && 0)); return; }"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lowered(Function(c.body)), c.lowered) << c.body;
}

TEST_F(C99Bodies, ADiscardedCastToVoidVanishes) {
  EXPECT_EQ(Lowered(Function("(void)g(1); (void)x;")), "{ g(1); x; return; }");
}

// A compound literal becomes a temporary initialized inside the expression that holds it, so a
// run-time value in it is computed only where the literal is evaluated.
class CompoundLiterals : public C99Bodies {
protected:
  CompoundLiterals() {
    front_end_settings.compound_literals = true;
    braced_primary_services.scan_compound_literal_initializer = scan_compound_literal_initializer;
  }
  ~CompoundLiterals() override {
    front_end_settings.compound_literals = false;
    braced_primary_services.scan_compound_literal_initializer = nullptr;
  }
};

TEST_F(CompoundLiterals, ARunTimeValueIsComputedWhereTheLiteralIsEvaluated) {
  const Case cases[] = {
      {"x = (int){g(1)};", "{ (x = ((t = g(1)), t)); return; }"},
      {"x = x && (int){g(x)};", "{ (x = ((x != 0) && (((t = g(x)), t) != 0))); return; }"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lowered(Function(c.body), true), c.lowered) << c.body;
}

// Structures and unions laid out as on the target, with the adapter's constant pool.
class AggregateBodies : public CompoundLiterals {
protected:
  AggregateBodies() {
    UseStm8ClassLayout();
    fe_adapter_hooks.new_pooled_constant = PaNewPooledConstant;
    fe_adapter_hooks.release_pooled_constant = PaReleasePooledConstant;
    fe_adapter_hooks.pooled_constants_in_use = PaPooledConstantsInUse;
    fe_adapter_hooks.max_object_size = [](type_entry*) -> uint64_t { return 0xFFFF; };
    operand_adapter_hooks.check_static_object = [](constant_entry*, int) {};
    operand_adapter_hooks.check_temporary_constant = [](constant_entry*) {};
  }
  ~AggregateBodies() override {
    ResetClassLayout();
    operand_adapter_hooks = {};
  }
};

// A designated union member that is not the first one takes the run-time value, and a
// compound literal holding a parameter twice initializes a structure.
TEST_F(AggregateBodies, RunTimeValuesOfDesignatedMembersGoToTheirMembers) {
  const Case cases[] = {
      {"union U { int i; char c[2]; } u = {.c = {x, 2}};",
       "{ decl; init u = {.c = , {(char)0, (char)2}}; (*u.c = (char)x); return; }"},
      {"struct S { int a; union { int i; char c[2]; } u; } s = {.u.c[1] = x};",
       "{ decl; init s = {0, {.c = , {(char)0, (char)0}}}; (s.u.c[1] = (char)x); return; }"},
      // The static part keeps a zero where x was; the element left out stays zero-filled.
      {"int a[3] = {x, 1};", "{ decl; init a = {0, 1}; (*a = x); return; }"},
      {"struct P { int x, y; } q = {x, x};", "{ decl; { } (q.x = x); (q.y = x); return; }"},
      {"struct P { int x, y; } q = (struct P){x, x};", "{ decl; init q = ((t.x = x), ((t.y = x), t)); return; }"},
      {"union U { int i; char c[2]; } a[5] = {[1].c[1] = x, [3] = {.c = {1}}, [4].i = x};",
       "{ decl; init a = {{0}, {.c = , {(char)0, (char)0}}, {0}, {.c = , {(char)1}}, {0}}; (a[1].c[1] = (char)x); "
       "(a[4].i = x); return; }"},
      {"struct Q { char k; union { int i; char c[2]; } u; } q[2] = {[1].u.c = {x}, [0] = {x, {7}}};",
       "{ decl; init q = {{(char)0, {7}}, {(char)0, {.c = , {(char)0}}}}; (q->k = (char)x); (*q[1].u.c = (char)x); "
       "return; }"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lowered(Function(c.body), true), c.lowered) << c.body;
}

// C zero-fills what an initializer leaves out: an automatic object with run-time elements
// first takes the zero placeholders as a whole, then the elements' stores.
TEST_F(AggregateBodies, AnAutomaticObjectLeftPartlyUnwrittenIsZeroFilledBeforeItsRunTimeElements) {
  const Case cases[] = {
      {"struct S { int a, b, c; } t = {x, x + 1};", "{ decl; init t = {0, 0}; (t.a = x); (t.b = (x + 1)); return; }"},
      {"int b[4] = {x};", "{ decl; init b = {0}; (*b = x); return; }"},
      {"int a[5] = {[2] = x};", "{ decl; init a = {<2 repetitions of 0>, 0}; (a[2] = x); return; }"},
      {"struct T { int a[3]; int b; } t = {{x}, x};", "{ decl; init t = {{0}, 0}; (*t.a = x); (t.b = x); return; }"},
      // The zero left where a complex member's value was has the structure's form.
      {"struct C { float _Complex z; int k; } s = {x, 2};",
       "{ decl; init s = {{{0.0F, 0.0F}}, 2}; (s.z = __zrn_c99_float_to_cfloat((float)x)); return; }"},
      // Written whole: nothing to fill.
      {"struct S { int a, b, c; } t = {x, x, x};", "{ decl; { } (t.a = x); (t.b = x); (t.c = x); return; }"},
      // A compound literal is filled where it is evaluated, in a loop's condition on every round.
      {"struct S { int a, b, c; }; x = ((struct S){x}).c;", "{ decl; (x = ((t = {0}), ((t.a = x), t)).c); return; }"},
      {"struct S { int a, b, c; }; while (g(((struct S){x}).c)) x--;",
       "{ decl; { while ((g(((t = {0}), ((t.a = x), t)).c) != 0)) { x--; } } return; }"},
      // An automatic array is copied from its string whole, so the string is as long as it.
      {"char s[6] = \"hey\";", "{ decl; init s = \"hey\\000\\000\"; return; }"},
      {"char s[3] = \"hey\";", "{ decl; init s = \"hey\"; return; }"},
      {"char *p = (char[6]){\"hey\"};", "{ decl; init p = ((t = \"hey\\000\\000\"), t); return; }"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lowered(Function(c.body), true), c.lowered) << c.body;
}

// Complex and imaginary values: every operation and every conversion that involves them is a
// call of the run-time library, a real operand first converted to the real type of the complex
// kind; an imaginary value read as a real is zero, its operand still evaluated; a real plus an
// imaginary fills the two parts of a temporary.
TEST_F(AggregateBodies, ComplexOperationsAndConversionsBecomeRunTimeCalls) {
  const std::string unit = "_Complex double a, b; _Complex float z; long double _Complex l; _Imaginary float i; "
                           "float r; double d; int x; void f(void) { ";
  const Case cases[] = {
      {"a = a + b;", "{ (a = __zrn_c99_complex_double_add(a, b)); return; }"},
      {"a = a - b;", "{ (a = __zrn_c99_complex_double_subtract(a, b)); return; }"},
      {"a = a * b;", "{ (a = __zrn_c99_complex_double_multiply(a, b)); return; }"},
      {"a = a / b;", "{ (a = __zrn_c99_complex_double_divide(a, b)); return; }"},
      {"a = -b;", "{ (a = __zrn_c99_complex_double_negate(b)); return; }"},
      {"x = a == b;", "{ (x = __zrn_c99_complex_double_eq(a, b)); return; }"},
      {"x = a != b;", "{ (x = __zrn_c99_complex_double_ne(a, b)); return; }"},
      {"a += b;", "{ (a = __zrn_c99_complex_double_add(a, b)); return; }"},
      {"l = r;", "{ (l = __zrn_c99_long_double_to_clong_double((long double)r)); return; }"},
      {"l = x;", "{ (l = __zrn_c99_long_double_to_clong_double((long double)x)); return; }"},
      {"z = a;", "{ (z = __zrn_c99_cdouble_to_cfloat(a)); return; }"},
      {"b = (_Complex double)a;", "{ (b = a); return; }"},
      {"d = a;", "{ (d = __zrn_c99_cdouble_to_double(a)); return; }"},
      {"r = a;", "{ (r = (float)__zrn_c99_cdouble_to_double(a)); return; }"},
      {"z = i;", "{ (z = __zrn_c99_ifloat_to_cfloat(i)); return; }"},
      {"r = i;", "{ (r = (i, 0.0F)); return; }"},
      {"z = r + i;", "{ (z = (((*t._Val = r), (t._Val[1] = i)), t)); return; }"},
      // The truth of a complex value is its inequality to the complex zero, a static object.
      {"if (a) x = 1;", "{ { if (__zrn_c99_complex_double_ne(a, t)) { (x = 1); } } return; }"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lowered(unit + c.body + " }", true), c.lowered) << c.body;

  // Each routine is declared once in a unit, whatever the number of its calls, and again in the
  // next unit (the units of this test share one file scope's list of routines).
  auto declarations_of_add = [] {
    int count = 0;
    for (routine_entry* routine = il_header.file_scope->routines; routine; routine = routine->next)
      count += routine->header.name && std::string(routine->header.name) == "__zrn_c99_complex_double_add";
    return count;
  };
  const std::string twice = unit + "a = a + b; b = b + a; }";
  int before = declarations_of_add();
  EXPECT_EQ(Lowered(twice, true),
            "{ (a = __zrn_c99_complex_double_add(a, b)); (b = __zrn_c99_complex_double_add(b, a)); return; }");
  EXPECT_EQ(declarations_of_add(), before + 1);
  Lowered(twice, true);
  EXPECT_EQ(declarations_of_add(), before + 2);
}

// A register variable lives in the frame: its initialization stays where it is declared.
TEST_F(AggregateBodies, ARegisterVariableIsInitializedWhereItIsDeclared) {
  const Case cases[] = {
      {"register int r = g(x); x = r;", "{ decl; init r = g(x); (x = r); return; }"},
      {"register struct P { int a, b; } p = {x, 2}; x = p.b;", "{ decl; init p = {0, 2}; (p.a = x); (x = p.b); return; }"},
      {"register struct P { int a, b; } p = {x}; x = p.b;", "{ decl; init p = {0}; (p.a = x); (x = p.b); return; }"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lowered(Function(c.body), true), c.lowered) << c.body;
}

// C shares no routine's statics with another unit: those of an inline routine with external
// storage keep their names like any routine's.
TEST_F(AggregateBodies, TheStaticsOfAnExternalInlineRoutineStayItsOwn) {
  const Case cases[] = {
      {"extern inline int counter(void) { static int c; return ++c; }", "{ decl; return ++c; }"},
      {"inline int limit(void) { static const int k = 3; { static int n; n = k; } return k; } extern int limit(void);",
       "{ decl; { decl; (n = k); } return k; }"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lowered(c.body, true), c.lowered) << c.body;
}

// In C99 every substatement of a loop is a block of its own, and so is the loop.
TEST_F(C99Bodies, AForStatementThatDeclaresBecomesABlockHoldingTheDeclarationAndTheLoop) {
  const Case cases[] = {
      {"for (x = 0; x; x--) g(x);", "{ { for ((x = 0); (x != 0); x--) { g(x); } } return; }"},
      {"for (;;) break;", "{ { for (; ; ) { goto; } label: } return; }"},
      {"for (int i; i < 3; i++) g(i);", "{ { { decl; for (; (i < 3); i++) { g(i); } } } return; }"},
      {"for (int i, j; i; j++) ;", "{ { { decl; for (; (i != 0); j++) { ; } } } return; }"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lowered(Function(c.body), true), c.lowered) << c.body;
}

TEST_F(C99Bodies, BoolIncrementsAndCompoundAssignmentsBecomeAssignments) {
  const Case cases[] = {
      {"b++;", "{ decl; (b = ((_Bool)1)); return; }"},
      {"++b;", "{ decl; (b = ((_Bool)1)); return; }"},
      {"x = ++b;", "{ decl; (x = (int)(b = ((_Bool)1))); return; }"},
      {"x = b++;", "{ decl; (x = (int)(((t = b), (b = ((_Bool)1))), t)); return; }"},
      {"b--;", "{ decl; (b = (_Bool)(b == ((_Bool)0))); return; }"},
      {"b += x;", "{ decl; (b = (_Bool)(((int)b + x) != 0)); return; }"},
      {"b *= 2;", "{ decl; (b = (_Bool)(((int)b * 2) != 0)); return; }"},
      {"x += 2;", "{ decl; (x += 2); return; }"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lowered(Function((std::string("_Bool b; ") + c.body).c_str()), true), c.lowered) << c.body;
}

TEST_F(C99Bodies, AnElementOfABoolArrayIsAddressedOnce) {
  EXPECT_EQ(Lowered(Function("_Bool a[2]; a[g(0)] += 1;"), true),
            "{ decl; ((t = &a[g(0)]), (*t = (_Bool)(((int)*t + 1) != 0))); return; }");
}

// Variable-length arrays: the dimension is evaluated into a temporary where the declarator met
// it, the declaration allocates the storage, and every way out of the array's block releases it
// first: the block's end, return (after the returned value is computed), goto, break. A jump
// into the scope of an array, or of a pointer to one, is an error.
class VlaBodies : public C99Bodies {
protected:
  VlaBodies() {
    type_language.vla_enabled = true;
    // Pointers to the arrays and to void are in the default memory.
    fe_adapter_hooks.default_memory_attribute_is = [](uint32_t) { return true; };
    // sizeof gives an unsigned int.
    fe_adapter_hooks.size_int_kind_for_type = [](type_entry*) { return uint8_t(ik_unsigned_int); };
  }

  std::string LoweredVla(const std::string& body, const char* result = "void") {
    return Lowered(std::string(declarations) + result + " f(int n) { " + body + " }");
  }
  // The errors of a function body (these units record no references, so remarks and warnings
  // about unreferenced names are left out).
  std::vector<std::string> BodyErrors(const std::string& body) {
    std::vector<std::string> errors;
    for (const std::string& message : Messages(std::string(declarations) + "void f(int n) { " + body + " }", false))
      if (message.find("Error") != std::string::npos) errors.push_back(message);
    return errors;
  }
};

// The lowered text with D for the declaration "int a[n]" (the declaration statement, the
// dimension evaluated into a temporary of the size type, char in these units, and the
// allocation of n ints of 2 bytes) and R for its release.
std::string Expected(const std::string& text) {
  std::string expanded;
  for (char c : text) {
    if (c == 'D') expanded += "decl; (t = (char)n); (a = (int (*)[*])__zrn_vla_alloc2((t * ((char)2))));";
    else if (c == 'R') expanded += "__zrn_vla_dealloc2((void *)a);";
    else expanded += c;
  }
  return expanded;
}

TEST_F(VlaBodies, EveryWayOutOfTheBlockReleasesTheArray) {
  const Case cases[] = {
      {"int a[n];", "{ D R return; }"},
      {"{ int a[n]; } g(1);", "{ { D R } g(1); return; }"},
      {"int a[n]; if (n) return; g(2);", "{ D if ((n != 0)) { R return; } g(2); R return; }"},
      {"{ int a[n]; goto out; } out: ;", "{ { D { R goto; } } label: ; return; }"},
      {"while (n) { int a[n]; if (g(0)) break; n--; }",
       "{ while ((n != 0)) { D if ((g(0) != 0)) { R goto; } n--; R } label: return; }"},
      {"back: { int a[n]; if (n--) goto back; }", "{ label: { D if ((n-- != 0)) { R goto; } R } return; }"},
      {"{ int a[n]; l: g(3); goto l; }", "{ { D label: g(3); goto; } }"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoweredVla(c.body), Expected(c.lowered)) << c.body;
}

TEST_F(VlaBodies, AReturnedValueIsComputedBeforeTheRelease) {
  EXPECT_EQ(LoweredVla("int a[n]; a[0] = n; return a[0];", "int"),
            Expected("{ D ((int *)a[0] = n); (t = (int *)a[0]); R return t; }"));
  EXPECT_EQ(LoweredVla("int a[n]; return 3;", "int"), Expected("{ D R return 3; }"));
}

// Only an array of a variable length lives in storage the run-time library gives and is reached
// through its pointer. A pointer to its rows, an array of such pointers and a pointer to such a
// pointer are objects like any other: stored to directly, stepped by the rows' stride only where
// they point to rows.
TEST_F(VlaBodies, PointersToRowsAndArraysOfThemAreStoredLikeAnyObject) {
  const Case cases[] = {
      {"int f(int n, int (*p)[n]) { p = p + 1; return 0; }", "{ (t = (char)n); (p = (p + (t * (char)1))); return 0; }"},
      {"int f(int n, int (*p)[n]) { ++p; return 0; }", "{ (t = (char)n); (p += t); return 0; }"},
      {"int f(int n) { int (*r[2])[n]; r[1] = r[0]; return r[1][0][0]; }",
       "{ decl; (t = (char)n); ((char)0); (r[1] = r[0]); return (int *)&r[1][(t * (char)0)][0]; }"},
      {"int f(int n, int (**q)[n]) { ++q; return (*q)[1][0]; }",
       "{ (t = (char)n); ++q; return (int *)&*q[(t * (char)1)][0]; }"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lowered(std::string(declarations) + c.body), c.lowered) << c.body;
}

// The objects of one typedef share its dimension: the bound is evaluated once, and each object
// gets storage of that many elements.
TEST_F(VlaBodies, ObjectsOfOneTypedefShareItsDimension) {
  const std::string lowered = LoweredVla("typedef int R[n]; R a, b; a[0] = b[0];");
  auto count = [&lowered](const std::string& piece) {
    size_t found = 0;
    for (size_t at = lowered.find(piece); at != std::string::npos; at = lowered.find(piece, at + 1)) ++found;
    return found;
  };
  EXPECT_EQ(count("(t = (char)n)"), 1u) << lowered;
  EXPECT_EQ(count("__zrn_vla_alloc2((t * ((char)2)))"), 2u) << lowered;
  EXPECT_EQ(count("__zrn_vla_dealloc2"), 2u) << lowered;
}

TEST_F(VlaBodies, AJumpIntoTheScopeOfAVariablyModifiedDeclarationIsAnError) {
  using Strings = std::vector<std::string>;
  EXPECT_EQ(BodyErrors("goto in; { int a[n]; in: a[0] = 0; }"), Strings{"1: Error[Pe546]"});
  EXPECT_EQ(BodyErrors("goto in; { int (*p)[n]; in: p = 0; }"), Strings{"1: Error[Pe546]"});
}

// The bounds of the parameters' arrays are evaluated on entry, in the order written, with the
// parameter variables: a row of the pointer `p` spans n ints (declared in a prototype or in an
// old-style list; a local pointer to a row is stepped alike), the size of a row of n by m ints
// is n * m ints, a bound's side effect happens once on entry, and a bound that only asks the
// size of a parameter is a constant.
TEST_F(VlaBodies, ParameterBoundsAreEvaluatedOnEntryFromTheParameters) {
  const Case cases[] = {
      {"int f(int n, int (*p)[n]) { return p[1][0]; }", "{ (t = (char)n); return (int *)&p[(t * (char)1)][0]; }"},
      {"int f(int n) { int (*p)[n]; return p[1][0]; }",
       "{ decl; (t = (char)n); ((char)0); return (int *)&p[(t * (char)1)][0]; }"},
      {"int f(int n, int m, int (*p)[n][m]) { return sizeof *p; }",
       "{ (((t = (char)n), (t = (char)m)), (t *= t)); ((char)0); return (int)((void)p, (unsigned int)(t * ((char)2))); }"},
      {"int f(n, p) int n; int (*p)[n]; { return p[1][0]; }", "{ (t = (char)n); return (int *)&p[(t * (char)1)][0]; }"},
      {"int f(int n, int a[n++]) { return n; }", "{ (t = (char)n++); return n; }"},
      {"int f(int n, int a[sizeof n]) { return a[1]; }", "{ return a[1]; }"},
      // A call converts its argument to the parameter's type without evaluating the bound,
      // which is the callee's own: a recursive call keeps the row stride of the entry.
      {"int f(int n, int (*p)[n]) { return p[1][0]; } int h(void) { int a[3][4]; return f(4, a); }",
       "{ decl; return f(4, (int (*)[*])a); }"},
      {"int f(int n, int (*p)[n]) { int b[2][5]; n = 5; f(n, b); return p[1][0]; }",
       "{ (t = (char)n); decl; (n = 5); f(n, (int (*)[*])b); return (int *)&p[(t * (char)1)][0]; }"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lowered(std::string(declarations) + c.body), c.lowered) << c.body;
}

}  // namespace
