// The target's "__weak" (the keyword, or "#pragma object_attribute") makes an entity weak to the
// front end as well: a test of its address is no constant condition (Pe236), naming the routine
// without calling it is no slip (Pa131), and the test is kept. An ordinary entity's address is
// known: both warnings, and the test folds away.
// RUN: goirc -e --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Warning[ %s

__weak void hook(void);
extern __weak int optional;
#pragma object_attribute=__weak
extern int by_pragma;
void plain_routine(void);
extern int plain;

int call_hook(void) { if (hook) hook(); return 0; }
int read_optional(void) { return &optional ? optional : -1; }
int read_by_pragma(void) { return &by_pragma ? by_pragma : -1; }
int call_plain(void) { if (plain_routine) plain_routine(); return 0; }
// CHECK:     weak-keyword-front-end.c",[[@LINE-1]]  Warning[Pa131]: this is a function pointer constant
// CHECK:     weak-keyword-front-end.c",[[@LINE-2]]  Warning[Pe236]: controlling expression is constant
int read_plain(void) { return &plain ? plain : -1; }
// CHECK:     weak-keyword-front-end.c",[[@LINE-1]]  Warning[Pe236]: controlling expression is constant

// CHECK-LABEL: function call_hook
// CHECK:       jumpf L{{[0-9]+}} (ne int (funcaddr {{.*}} hook) (const {{.*}} 0))
// CHECK-LABEL: function read_optional
// CHECK:       return (qmark int (ne int (varaddr int *
// CHECK-LABEL: function read_by_pragma
// CHECK:       return (qmark int (ne int (varaddr int *
// CHECK-LABEL: function call_plain
// CHECK:       jumpf L{{[0-9]+}} (const int 1)
// CHECK-LABEL: function read_plain
// CHECK-NEXT:  var v1 plain
// CHECK-NEXT:  enter
// CHECK-NEXT:  sync Return
// CHECK-NEXT:  return (load int var=
// CHECK:       Errors: none
// CHECK-NEXT:  Warnings: 3
