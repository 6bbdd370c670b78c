// A weak entity's address may be null: a test of it survives the lowering when the entity is weak
// by the target's "__weak"; an ordinary entity's address is known not to be null and its test
// folds away.
// RUN: goirc -e --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out %s

__weak void hook(void);
extern __weak int optional;
extern int plain;

int call_hook(void) {
  if (hook) hook();
  return 0;
}
int read_optional(void) { return &optional ? optional : -1; }
int read_plain(void) { return &plain ? plain : -1; }

// CHECK-LABEL: function call_hook
// CHECK:       jumpf L{{[0-9]+}} (ne int (funcaddr {{.*}} hook) (const {{.*}} 0))
// CHECK-LABEL: function read_optional
// CHECK:       return (qmark int (ne int (varaddr int * [[O:v[0-9]+]]) (const int * 0)) (alt int (load int var=[[O]]
// CHECK-LABEL: function read_plain
// CHECK-NOT:   qmark
// CHECK:       return (load int var=
// CHECK-NOT:   qmark
// CHECK:       Errors: none
