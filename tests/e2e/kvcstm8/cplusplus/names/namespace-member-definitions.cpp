// Routines and variables of a namespace defined outside it (`int N::f() { ... }`, `int N::x = 1;`):
// the namespace must declare the name (135) with that type (147), in a scope that encloses the
// namespace (551); in strict mode a declaration that is no definition may not stand outside
// (755); a definition counts once (247); a block takes no qualified name (283). The body, and
// a variable's initializer, are read in the namespace.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ -DWITH_ERRORS %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ --strict -DWITH_ERRORS -DSTRICT %s > %t.strict 2>&1
// RUN: FileCheck --check-prefix=STRICT --input-file=%t.strict %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.clean 2>&1 || true
// RUN: FileCheck --check-prefix=CLEAN --input-file=%t.clean %s

namespace N { int f(int); int g(); int d(); int k; namespace P { int h(); } }
// CLEAN-NOT: {{Error|Warning}}[
// CLEAN-NOT: [Front end]: {{(scan_declarator_id|qualified declarator-ids|find_prior_decl|function_definition|function_body|decl_routine|pop_namespace|push_namespace).*}}
#ifdef WITH_ERRORS
int N::f(long a) { return 1; }
// CHECK: namespace-member-definitions.cpp",17  Error[Pe147]: declaration is incompatible with "{{.*}}int N::f(int)" (declared at line 13)
int N::none() { return 1; }
// CHECK: namespace-member-definitions.cpp",19  Error[Pe135]: namespace "N" has no member "none"
int N::g();
// STRICT: namespace-member-definitions.cpp",21  Error[Pe755]: function "N::g" may not be redeclared in the current scope
namespace M { int N::g() { return 2; } }
// CHECK: namespace-member-definitions.cpp",23  Error[Pe551]: function "N::g" cannot be defined in the current scope
int N::d() { return 0; }
int N::d() { return 1; }
// CHECK: namespace-member-definitions.cpp",26  Error[Pe247]: function "N::d" has already been defined (at line 25)
int u() { int N::g(); return 0; }
// CHECK: namespace-member-definitions.cpp",28  Error[Pe283]: qualified name is not allowed
#endif
int N::f(int a) { return a + k; }
int N::P::h() { return k; }
namespace V { extern int x; extern long y; extern short w; extern int u; const int k = 7; }
int V::x = k + 1;
long V::y;
#ifdef WITH_ERRORS
int V::x = 2;
// CHECK: namespace-member-definitions.cpp",37  Error[Pe247]: variable "V::x" has already been defined (at line 34)
int V::q = 3;
// CHECK: namespace-member-definitions.cpp",39  Error[Pe135]: namespace "V" has no member "q"
char V::w;
// CHECK: namespace-member-definitions.cpp",41  Error[Pe147]: declaration is incompatible with "short V::w" (declared at line 33)
namespace W { int V::u; }
// CHECK: namespace-member-definitions.cpp",43  Error[Pe551]: variable "V::u" cannot be defined in the current scope
// "::" names the file scope, which no namespace encloses; 282 for a name it lacks.
int glob;
int top();
namespace W { int glob; int ::glob = 1; }
// CHECK: namespace-member-definitions.cpp",[[#@LINE-1]]  Error[Pe551]: variable "glob" cannot be defined in the current scope
namespace W { int ::top() { return 0; } }
// CHECK: namespace-member-definitions.cpp",[[#@LINE-1]]  Error[Pe551]: function "top" cannot be defined in the current scope
namespace W { int ::absent; }
// CHECK: namespace-member-definitions.cpp",[[#@LINE-1]]  Error[Pe282]: the global scope has no "absent"
#endif
#ifdef STRICT
namespace W { extern int ::glob; }
// STRICT: namespace-member-definitions.cpp",[[#@LINE-1]]  Error[Pe755]: variable "glob" may not be redeclared in the current scope
#endif
// CHECK: Errors: 12
// Defined from inside a reopened enclosing namespace, qualified from it or from the file scope:
// the reopened namespace stays open after the definition.
namespace Bus { namespace Port { struct Pin { int n; }; int mask(const Pin &); int bits(const Pin &); extern int level; }
                namespace Line { namespace Tap { int read(); } } }
namespace Bus { int Bus::Port::mask(const Pin &pin) { return pin.n; } }
namespace Bus { int Port::bits(const Pin &pin) { return pin.n + 1; } int Bus::Port::level = 2; }
namespace Bus { int Line::Tap::read() { return Port::level; } int after() { return Port::level; } }
