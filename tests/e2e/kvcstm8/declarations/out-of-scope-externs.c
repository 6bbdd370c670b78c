// ANSI C finds an extern whose declaring block has closed, with warning 676 at the first use
// after the block, and declares it again at file scope: further uses are silent, a later
// file-scope definition of the same type completes the same entity, one of another type is an
// error. Strict mode does not look outside the open scopes.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --strict --no_wrap_diagnostics %s > %t.strict 2>&1
// RUN: FileCheck --check-prefix=STRICT --input-file=%t.strict %s

int first_caller(void) { return helper(1); }
// CHECK: out-of-scope-externs.c",10  Warning[Pe223]: function "helper" declared implicitly
int second_caller(void) { return helper(2); }
// CHECK: out-of-scope-externs.c",12  Warning[Pe676]: using out-of-scope declaration of function "helper" (declared at line 10)
int third_caller(void) { return helper(3); }
int helper(int x) { return x; }

void declares(void) { extern long counter; extern char flag; }
long reads(void) { return counter; }
// CHECK: out-of-scope-externs.c",18  Warning[Pe676]: using out-of-scope declaration of variable "counter" (declared at line 17)
// STRICT: out-of-scope-externs.c",18  Error[Pe020]: identifier "counter" is undefined
long reads_again(void) { return counter + flag; }
// CHECK: out-of-scope-externs.c",21  Warning[Pe676]: using out-of-scope declaration of variable "flag" (declared at line 17)
long counter = 2;
int flag;
// CHECK: out-of-scope-externs.c",24  Error[Pe147]: declaration is incompatible with "char flag" (declared at line 17)

// CHECK: Errors: 1
