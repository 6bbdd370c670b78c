// File-scope redeclarations of a variable: a different type is one error at the second
// declaration, whichever check finds it first; the same type again is a tentative definition.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

int same;
int same;

int widened;
long widened;
// CHECK: redeclared-variables.c",10  Error[Pe147]: declaration is incompatible with "int widened" (declared at line 9)

int qualified;
const int qualified;
// CHECK: redeclared-variables.c",14  Error[Pe159]: declaration is incompatible with previous "qualified" (declared at line 13)

short narrowed;
char *narrowed;
// CHECK: redeclared-variables.c",18  Error[Pe147]: declaration is incompatible with "short narrowed" (declared at line 17)

void first_block(void) { extern int shared; }
void second_block(void) { extern double shared; }
// CHECK: redeclared-variables.c",22  Error[Pe159]: declaration is incompatible with previous "shared" (declared at line 21)

// CHECK: Errors: 4
