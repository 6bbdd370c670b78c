// GNU C: attributes right after the "(" of an abstract declarator that turns out to be a
// parameter list are the first parameter's (before, the compilation stopped); before an
// empty list they belong to nothing. The function types they make are the plain ones, so the
// redeclarations below agree and the last one conflicts. Where a nested declarator follows
// them, they stay with its pointer part.
// RUN: not kvcstm8 --NCG --enable_gnu_compatibility --no_wrap_diagnostics %s -o %t.o > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

void one(int (__attribute__((unused)) int));
void one(int (*)(int));
void two(int (__attribute__((unused)) __attribute__((mode(QI))) int, char));
void two(int (*)(signed char, char));
void none(int (__attribute__((unused))));
void none(int (*)());
void pointer(int (__attribute__((unused)) *p));
typedef int (__attribute__((unused)) handler)(int, long);
handler *installed = (int (*)(int, long))0;
char sizes[sizeof(void (*)(int (__attribute__((unused)) int))) == sizeof(void (*)(void)) ? 1 : -1];
void conflict(int (__attribute__((unused)) int));
void conflict(int (*)(long));
// CHECK: attributed-parameter-lists.c",[[@LINE-1]]  Error[Pe147]: declaration is incompatible
void ellipsis_only(int (__attribute__((unused)) ...));
// CHECK: attributed-parameter-lists.c",[[@LINE-1]]  Error[Pe079]: expected a type specifier
// CHECK: Errors: 2
