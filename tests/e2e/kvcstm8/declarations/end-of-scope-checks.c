// The checks made as scopes close, each on a case where it must and one where it must not
// appear: unreferenced parameters (remark 826, not for main's), variables set but never read
// (550), unused ones (177, also from an included header), a static function called and never
// defined (114 once; in GNU C it becomes external with warning 1851), and what a C99 inline
// definition may not do (1030, 1031), judged at the end of the file: a later declaration
// without "inline" makes the definition an external one, which may.
// RUN: not kvcstm8 --NCG --remarks --no_wrap_diagnostics -I %S/../Inputs/end-of-scope %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Warning[ --implicit-check-not=Error[ --implicit-check-not=Remark[ %s
// RUN: kvcstm8 --NCG --enable_gnu_compatibility --no_wrap_diagnostics -I %S/../Inputs/end-of-scope %s > %t.gnu 2>&1
// RUN: FileCheck --check-prefix=GNU --input-file=%t.gnu %s
// GNU-NOT: Pe114
// GNU-NOT: Pe103{{[01]}}

#include "unused.h"
// CHECK-DAG: unused.h",2  Warning[Pe177]: variable "header_unused" was declared but never referenced

static int file_unused;
// CHECK-DAG: end-of-scope-checks.c",[[@LINE-1]]  Warning[Pe177]: variable "file_unused" was declared but never referenced
static int file_used;
static int internal_value;
static void called_never_defined(void);
// CHECK-DAG: end-of-scope-checks.c",[[@LINE-1]]  Error[Pe114]: function "called_never_defined" was referenced but not defined
// GNU: end-of-scope-checks.c",[[@LINE-2]]  Warning[Pe1851]: static function "called_never_defined" treated as extern because it was referenced but not defined
// GNU-NOT: Pe114

inline int stays_inline(void) {
  static int counter;
  // CHECK-DAG: end-of-scope-checks.c",[[@LINE-1]]  Error[Pe1030]: a variable with static storage duration cannot be defined within an inline function
  static const int limit = 3;
  return ++counter + internal_value + limit;
  // CHECK-DAG: end-of-scope-checks.c",[[@LINE-1]]  Error[Pe1031]: an entity with internal linkage cannot be referenced within an inline function with external linkage
}

inline int made_external(void) {
  static int kept;
  return ++kept + internal_value;
}
int made_external(void);

int main(int argc, char **argv) { return file_used; }

int f(int unused_param, int used_param) {
  // CHECK-DAG: end-of-scope-checks.c",[[@LINE-1]]  Remark[Pe826]: parameter "unused_param" was never referenced
  int set_only;
  // CHECK-DAG: end-of-scope-checks.c",[[@LINE-1]]  Warning[Pe550]: variable "set_only" was set but never used
  int never;
  // CHECK-DAG: end-of-scope-checks.c",[[@LINE-1]]  Warning[Pe177]: variable "never" was declared but never referenced
  set_only = used_param;
  called_never_defined();
  return 0;
}
