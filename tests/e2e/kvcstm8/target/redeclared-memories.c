// A variable or routine declared without a memory takes the memory of its role from the target,
// but redeclarations compare what the declarations wrote: declarations that wrote no memory
// agree, and so do two that wrote the same one or the one the target gave; a written memory
// differs from another one and from none.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -e %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

extern int defined_later;
int defined_later = 1;

extern const int constant;
const int constant = 2;

int tentative;
int tentative;

void first_block(void) { extern int shared; }
void second_block(void) { extern int shared; }
int shared = 3;

__far int far_twice;
extern __far int far_twice;

extern int plain_then_default;
__near int plain_then_default;

// The array's bound comes from its initializer after the target gave it a memory.
const char *names[] = { "a", "b" };
extern const char *names[];

static int helper(void);
int routine(void);
int routine(void) { return defined_later + shared + far_twice + helper(); }
static int helper(void) { return constant; }

__interrupt void handler(void);
__interrupt void handler(void) {}

extern __near int near_then_far;
__far int near_then_far;
// CHECK: redeclared-memories.c",[[@LINE-1]]  Error[Pe159]: declaration is incompatible with previous "near_then_far" (declared at line [[@LINE-2]])

extern int plain_then_far;
__far int plain_then_far;
// CHECK: redeclared-memories.c",[[@LINE-1]]  Error[Pe159]: declaration is incompatible with previous "plain_then_far" (declared at line [[@LINE-2]])

extern __far int far_then_plain;
int far_then_plain;
// CHECK: redeclared-memories.c",[[@LINE-1]]  Error[Pe159]: declaration is incompatible with previous "far_then_plain" (declared at line [[@LINE-2]])

int takes_int(int);
int takes_int(void);
// CHECK: redeclared-memories.c",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "__far_func int takes_int(int)" (declared at line [[@LINE-2]])

// CHECK: Errors: 4
