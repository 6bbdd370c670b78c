// Macro arguments stay preprocessing tokens until the whole expansion is read: a floating
// constant joined from two arguments, a "#" passed through a macro, and the standard's
// hash_hash example compile. A paste that makes no single token is reported at the invocation
// and the compile goes on with the text it made.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -DBAD_PASTE %s > %t.bad 2>&1
// RUN: FileCheck --check-prefix=BAD --input-file=%t.bad %s

#define GLUE2(A, B) A ## B
#define CONCAT2(A, B) GLUE2(A, B)
double d = CONCAT2(1E, 3);

#define ID(x) x
#define STR_(x) #x
#define STR(x) STR_(x)
const char *s = STR(ID(#));

#define hash_hash # ## #
#define mkstr(a) # a
#define in_between(a) mkstr(a)
#define join(c, d) in_between(c hash_hash d)
char p[] = join(x, y);
char check[sizeof p == 7 ? 1 : -1];
// CHECK: Errors: none

#ifdef BAD_PASTE
#define CAT(a, b) a ## b
int r;
void f(void) { r = 1 CAT(+, -) 2; }
void g(void) { r CAT(|, |=) 2; }
#endif
// BAD: "{{.*}}macro-argument-tokens.c",[[#@LINE-3]] Warning[Pe1665]: concatenation with "+-" in macro "CAT" does not create a valid token
// BAD: "{{.*}}macro-argument-tokens.c",[[#@LINE-3]] Warning[Pe1665]: concatenation with "||=" in macro "CAT" does not create a valid token
// BAD: "{{.*}}macro-argument-tokens.c",[[#@LINE-4]] Error[Pe029]: expected an expression
// BAD: Errors: 1
// BAD: Warnings: 2
