// Routines of a namespace defined outside it (`int N::f() { ... }`): the namespace must declare
// the name (135) with that type (147), in a scope that encloses the namespace (551); in strict
// mode a declaration that is no definition may not stand outside (755); a definition counts
// once (247); a block takes no qualified name (283). The body is read in the namespace.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ -DWITH_ERRORS %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ --strict -DWITH_ERRORS %s > %t.strict 2>&1
// RUN: FileCheck --check-prefix=STRICT --input-file=%t.strict %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.clean 2>&1 || true
// RUN: FileCheck --check-prefix=CLEAN --input-file=%t.clean %s

namespace N { int f(int); int g(); int d(); int k; namespace P { int h(); } }
// CLEAN-NOT: {{Error|Warning}}[
// CLEAN-NOT: [Front end]: {{(scan_declarator_id|qualified declarator-ids|find_prior_decl|function_definition|function_body|decl_routine|pop_namespace|push_namespace).*}}
#ifdef WITH_ERRORS
int N::f(long a) { return 1; }
// CHECK: cplusplus-namespace-member-definitions.cpp",16  Error[Pe147]: declaration is incompatible with "{{.*}}int N::f(int)" (declared at line 12)
int N::none() { return 1; }
// CHECK: cplusplus-namespace-member-definitions.cpp",18  Error[Pe135]: namespace "N" has no member "none"
int N::g();
// STRICT: cplusplus-namespace-member-definitions.cpp",20  Error[Pe755]: function "N::g" may not be redeclared in the current scope
namespace M { int N::g() { return 2; } }
// CHECK: cplusplus-namespace-member-definitions.cpp",22  Error[Pe551]: function "N::g" cannot be defined in the current scope
int N::d() { return 0; }
int N::d() { return 1; }
// CHECK: cplusplus-namespace-member-definitions.cpp",25  Error[Pe247]: function "N::d" has already been defined (at line 24)
int u() { int N::g(); return 0; }
// CHECK: cplusplus-namespace-member-definitions.cpp",27  Error[Pe283]: qualified name is not allowed
#endif
int N::f(int a) { return a + k; }
int N::P::h() { return k; }
// CHECK: Errors: 5
