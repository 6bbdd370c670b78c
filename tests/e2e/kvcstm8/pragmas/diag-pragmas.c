// The message-level pragmas change a message's level for the messages that point after them:
// diag_suppress, diag_remark, diag_warning and diag_error set it, diag_default gives back the
// level of the command line. An unused variable, reported only when its scope ends, takes the
// level in force at the variable. The _Pragma form ends its list at the operator's ")".
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1 || true
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not=Remark[ %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --remarks %s > %t.remarks 2>&1 || true
// RUN: FileCheck --check-prefix=REMARKS --input-file=%t.remarks %s

void before(void) { int a; }
// CHECK: diag-pragmas.c",[[@LINE-1]]  Warning[Pe177]: variable "a" was declared but never referenced
#pragma diag_suppress=Pe177,pe550
void suppressed(void) { int b; int c; c = 1; }
#pragma diag_default=Pe177
void restored(void) { int d; int e; e = 1; }
// CHECK: diag-pragmas.c",[[@LINE-1]]  Warning[Pe177]: variable "d" was declared but never referenced
#pragma diag_error=Pe177
void as_error(void) { int f; }
// CHECK: diag-pragmas.c",[[@LINE-1]]  Error[Pe177]: variable "f" was declared but never referenced
#pragma diag_remark=Pe177
void as_remark(void) { int g; }
// REMARKS: diag-pragmas.c",[[@LINE-1]]  Remark[Pe177]: variable "g" was declared but never referenced
_Pragma("diag_warning=Pe550,Pe177") void as_warning(void) { int h; h = 1; }
// CHECK: diag-pragmas.c",[[@LINE-1]]  Warning[Pe550]: variable "h" was set but never used

#pragma diag_suppress=Pe9999
// CHECK: diag-pragmas.c",[[@LINE-1]]  Warning[Pa029]: illegal diagnostic tag supplied, discarded
#pragma diag_warning=Zz001,Pe177
// CHECK: diag-pragmas.c",[[@LINE-1]]  Warning[Pa029]: illegal diagnostic tag supplied, discarded
#pragma diag_suppress=Pe875
// CHECK: diag-pragmas.c",[[@LINE-1]]  Warning[Pa030]: diagnostic tag can not have it's level changed, discarded
#pragma diag_suppress=177
// CHECK: diag-pragmas.c",[[@LINE-1]]  Warning[Pa007]: unrecognized syntax in #pragma
#pragma diag_suppress=Pe177,
// CHECK: diag-pragmas.c",[[@LINE-1]]  Warning[Pa007]: unrecognized syntax in #pragma
#pragma diag_suppress=Pe177 Pe550
// CHECK: diag-pragmas.c",[[@LINE-1]]  Warning[Pa007]: unrecognized syntax in #pragma
#pragma diag_error
// CHECK: diag-pragmas.c",[[@LINE-1]]  Error[Pe702]: expected an "="
_Pragma("diag_error=Pe550 Pe177") int after_bad_operator;
// CHECK: diag-pragmas.c",[[@LINE-1]]  Warning[Pa007]: unrecognized syntax in #pragma
// The tags before a fault keep their new level: Pe177 stays suppressed.
void last(void) { int i; }
// CHECK: Errors: 2
