// An external anonymous union (language extensions) declared without an initializer or an address
// only declares its object: declared again with the same members it is the same object, its
// members are not declared twice, and it is defined where a declaration without extern (or with
// an address) defines it. A redeclaration with other members is incompatible (147), and its members
// are declared again (101).
// RUN: goirc --no_wrap_diagnostics --c++ -e %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not=Error[ --implicit-check-not="data _A_" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -e -DWRONG %s > %t.bad 2>&1
// RUN: FileCheck --check-prefix=BAD --input-file=%t.bad --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

extern union { int a; char b; };
extern union { int a; char b; };

extern union { int d; };
union { int d; };
// CHECK: data _A_d

union { long e; };
extern union { long e; };
// CHECK: data _A_e

extern union { int f; } @ 0x5000;
// CHECK: data _A_f

int read() { return a + b + d + int(e) + f; }
// CHECK-LABEL: function _Z4readv()
// CHECK: var v1 _A_a
// CHECK-NEXT: var v2 _A_d
// CHECK: Errors: none

#ifdef WRONG
extern union { int a; long c; };
// BAD: extern-anonymous-unions.cpp",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "union <unnamed> _A_a" (declared at line 11)
// BAD: extern-anonymous-unions.cpp",[[@LINE-2]]  Error[Pe101]: "a" has already been declared in the current scope (at line 11)
#endif
