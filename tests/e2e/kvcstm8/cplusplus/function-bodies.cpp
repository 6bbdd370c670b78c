// C++ function definitions and their bodies: blocks with declarations among the statements,
// returns converted to the return type, a redefinition (247), a missing return value (940 at
// the end, 117 at a bare return), a value returned from a void function (120), block-scope
// routine declarations joining the namespace's routines. Lowering runs only for a unit without
// errors, so the first run starts with an error and keeps to the front end; the second leaves
// out the faulty definitions and must compile every body through the lowering cleanly.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DWITH_ERROR %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ -DCLEAN %s > %t.clean 2>&1
// RUN: FileCheck --check-prefix=CLEAN --input-file=%t.clean %s

#ifdef WITH_ERROR
int v; void v(int);
// CHECK: function-bodies.cpp",13  Error[Pe147]
#endif
int f(int a) { int b = a + 1; return b; }
// CLEAN-NOT: {{Error|Warning}}[
// CLEAN-NOT: [Front end]: {{(decl_routine|function_definition|function_body|compound_statement|statement|return_statement|pop_stmt_stack|scan_identifier|scan_declaration_initializer|gen_dynamic_initialization|scan_return_expression)}}:
// CLEAN: Errors: none
// CLEAN-NEXT: Warnings: none
extern "C" void g(void) {}
#ifndef CLEAN
int f(int a) { return a; }
// CHECK: function-bodies.cpp",23  Error[Pe247]: function "f" has already been defined (at line 16)
int h() { }
// CHECK: function-bodies.cpp",25  Warning[Pe940]: missing return statement at end of non-void function "h"
void k() { return 1; }
// CHECK: function-bodies.cpp",27  Error[Pe120]: return value type ("int") does not match the function type ("void")
int m() { return; }
// CHECK: function-bodies.cpp",29  Warning[Pe117]: non-void function "m" should return a value
#endif
int n(int a) { { int a = 2; int c = a; } int c = a; { int d = c; } return c; }
void w() { void f(); extern int f(long); int f(int); }
int f(long a) { return 0; }
void t() { static int c = 1; }
int r(int a);
int r(int b) { return b; }
void y() { return; }
