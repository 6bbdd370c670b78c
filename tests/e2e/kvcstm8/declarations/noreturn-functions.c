// A function declared with the GNU noreturn attribute warns 1305 at each return that control
// reaches normally, the end of its body included; code after a call through a type marked not
// returning is not reached normally, so neither a return there nor a missing return value is
// reported, and it is not called unreachable.
// RUN: kvcstm8 --NCG --enable_gnu_compatibility --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

void fail(void) __attribute__((noreturn));

void returns_early(int x) __attribute__((noreturn));
void returns_early(int x) { if (x) return; fail(); }
// CHECK: noreturn-functions.c",11  Warning[Pe1305]: function declared with "noreturn" does return

void falls_off(void) __attribute__((noreturn));
void falls_off(void) { }
// CHECK: noreturn-functions.c",15  Warning[Pe1305]: function declared with "noreturn" does return

void loops(void) __attribute__((noreturn));
void loops(void) { for (;;) ; }

void ends_in_call(void) __attribute__((noreturn));
void ends_in_call(void) { fail(); }

void (*handler)(void) __attribute__((noreturn));
void through_pointer(void) __attribute__((noreturn));
void through_pointer(void) { handler(); }

int value(int x) { if (x) return 1; fail(); }
int after_call(void) { fail(); return 2; }

int main(void) { return value(0) + after_call(); }
// CHECK: Warnings: 2
