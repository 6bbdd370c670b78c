// "#pragma keep_definition" keeps the definitions it names in the output, used or not; an
// entity that is only declared, a C99 inline definition and an item that names no routine or
// variable are reported.
// RUN: goirc %s -o %t.o > %t.ir 2>&1
// RUN: FileCheck --check-prefix=KEPT --input-file=%t.ir --implicit-check-not="data dropped" --implicit-check-not="function dropped" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -DBAD %s > %t.bad 2>&1
// RUN: FileCheck --check-prefix=BAD --input-file=%t.bad --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

static int kept_counter = 4;
static int dropped_counter = 5;
static int kept(int x) { return x + 1; }
static int dropped(int x) { return x; }
#pragma keep_definition = kept, kept_counter
// KEPT: data kept_counter
// KEPT: function kept
// KEPT: function main
// KEPT: Errors: none

#ifdef BAD
extern int declared_only(void);
inline int twice(int x) { return 2 * x; }
#pragma keep_definition = declared_only
// BAD: keep-definition.c",[[@LINE-1]]  Error[Pe020]: identifier "declared_only" is undefined
#pragma keep_definition = twice
// BAD: keep-definition.c",[[@LINE-1]]  Error[Pa110]: c99 inline definition not allowed
#pragma keep_definition = kept, 3, kept_counter
// BAD: keep-definition.c",[[@LINE-1]]  Warning[Pa051]: not a function or a variable
int use(void) { return twice(2); }
#endif

int main(void) { return 0; }
// BAD: keep-definition.c",{{[0-9]+}}  Warning[Pe177]: function "dropped" was declared but never referenced
