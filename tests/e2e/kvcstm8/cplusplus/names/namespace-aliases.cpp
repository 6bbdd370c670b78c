// Namespace aliases: `namespace A = B;` names B under A in its scope (a namespace or a block):
// qualified names and using-directives see through it. An alias defined again must name the same
// namespace (247); the name may not be taken by another entity (101); what follows "=" must name
// a namespace (725); neither is a value (728). A unit with aliases only compiles cleanly.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DWITH_ERRORS %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.clean 2>&1
// RUN: FileCheck --check-prefix=CLEAN --input-file=%t.clean %s

namespace long_name { int x = 1; namespace inner { int y = 2; } }
namespace ln = long_name;
namespace li = long_name::inner;
namespace ln = long_name;
int f() { namespace l = long_name; using namespace li; return ln::x + li::y + l::x + y; }
int main() { return f(); }
// CLEAN: Errors: none

#ifdef WITH_ERRORS
namespace ln = long_name::inner;
// CHECK: namespace-aliases.cpp",19  Error[Pe247]: namespace {{.*}} has already been defined (at line 11)
int taken;
namespace taken = long_name;
// CHECK: namespace-aliases.cpp",22  Error[Pe101]: "taken" has already been declared in the current scope (at line 21)
namespace not_one = taken;
// CHECK: namespace-aliases.cpp",24  Error[Pe725]: name must be a namespace name
namespace nothing = nowhere;
// CHECK: namespace-aliases.cpp",26  Error[Pe725]: name must be a namespace name
int by_name() { return long_name + ln; }
// CHECK: namespace-aliases.cpp",[[# @LINE - 1]]  Error[Pe728]: a namespace name is not allowed
// CHECK: namespace-aliases.cpp",[[# @LINE - 2]]  Error[Pe728]: a namespace name is not allowed
#endif
