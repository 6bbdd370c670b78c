// After "(" in a parameter or a type name, a code memory attribute is passed over like a
// cv-qualifier: `(__far_func *fp)(int)` is a pointer to a function. A data memory attribute, a
// type attribute, decides a type as a type specifier does: the "(" begins a parameter list, whose
// parameter then lacks its type (260 in C). C and C++ read them alike.
// RUN: kvcstm8 --NCG -e --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG -e --c++ --no_wrap_diagnostics %s -o /dev/null > %t.cpp.out 2>&1
// RUN: FileCheck --input-file=%t.cpp.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG -e --no_wrap_diagnostics -DERRORS %s -o /dev/null > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int twice(int v) { return 2 * v; }
int call(int (__far_func *fp)(int), int v) { return fp(v); }
int size = sizeof(int (__far_func *)(int));
int (__far_func *pick(void))(int) { return (int (__far_func *)(int))twice; }
int use(void) { return call(pick(), 3) + size; }
#ifdef ERRORS
void take(int (__near *p));
// ERRORS: parentheses.c",[[@LINE-1]]  Error[Pe260]: explicit type is missing ("int" assumed)
void mark(int (__interrupt));
// ERRORS: parentheses.c",[[@LINE-1]]  Error[Pe260]: explicit type is missing ("int" assumed)
#endif
// CHECK: Errors: none
// ERRORS: Errors: 2
