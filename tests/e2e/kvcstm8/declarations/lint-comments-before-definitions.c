// An "ARGSUSED" lint comment before a routine's definition lets its parameters go
// unreferenced without remark 826; one before a mere declaration, or none, leaves them reported.
// "VARARGS" is taken by an unprototyped definition only. Before, the comments had no effect.
// RUN: kvcstm8 --NCG --remarks --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Remark[ --implicit-check-not=Warning[ --implicit-check-not=Error[ %s

/* ARGSUSED */
int handler(int event, int data) { return 0; }

/*ARGSUSED*/
int callback(int event) { return 1; }

int plain(int event) { return 2; }
// CHECK: lint-comments-before-definitions.c",[[@LINE-1]]  Remark[Pe826]: parameter "event" was never referenced

/* ARGSUSED */
int declared(int event);
int declared(int event) { return 3; }
// CHECK: lint-comments-before-definitions.c",[[@LINE-1]]  Remark[Pe826]: parameter "event" was never referenced

/* VARARGS1 */
int old_style(first, second) int first, second; { return first; }
// CHECK: lint-comments-before-definitions.c",[[@LINE-1]]  Remark[Pe826]: parameter "second" was never referenced

int use(void) { return handler(1, 2) + callback(3) + plain(4) + declared(5) + old_style(6, 7); }
// CHECK: Errors: none
