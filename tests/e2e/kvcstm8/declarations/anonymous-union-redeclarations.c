// An external anonymous union (language extensions) declared again: each declaration makes a
// union of its own, so a second one with the same members, in the same places, is the same object
// and its members are not declared twice (and, being external, it is not defined here); one that
// differs in a member, a width, a nested anonymous member or a qualifier is incompatible.
// RUN: goirc --no_wrap_diagnostics -e %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not=Error[ --implicit-check-not="data _A_" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -e -DDIFFERENT %s > %t.bad 2>&1
// RUN: FileCheck --check-prefix=BAD --input-file=%t.bad --implicit-check-not=Pe147 --implicit-check-not="Internal error" %s

extern union { int a; char b; };
extern union { int a; char b; };

extern union { int n; struct { int d; char e; }; };
extern union { int n; struct { int d; char e; }; };

int read(void) { return a + b; }
int nested(void) { return e; }
// CHECK-LABEL: function read
// CHECK: var v1 _A_a
// CHECK-NOT: var v2
// CHECK: return (add int (load int var=v1 {{.*}} (load char var=v1
// CHECK-LABEL: function nested
// CHECK: var v1 _A_n
// CHECK-NOT: var v2
// CHECK: Errors: none

#ifdef DIFFERENT
extern union { int a; long c; };
// BAD: anonymous-union-redeclarations.c",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "union <unnamed> _A_a"
extern union { int a; char b : 4; };
// BAD: anonymous-union-redeclarations.c",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "union <unnamed> _A_a"
extern union { int a; char b; struct { int d; }; };
// BAD: anonymous-union-redeclarations.c",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "union <unnamed> _A_a"
extern union { int n; struct { int d; int e; }; };
// BAD: anonymous-union-redeclarations.c",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "union <unnamed> _A_n"
extern const union { int a; char b; };
// BAD: anonymous-union-redeclarations.c",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "union <unnamed> _A_a"
extern int _A_a;
// BAD: anonymous-union-redeclarations.c",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "union <unnamed> const _A_a"
#endif
