// Pragmas bound to the construct after them: "inline" on routines (with "=forced", "=never",
// "=no_body"), the typedef preferences on typedefs and "unroll" on loops, inside the C99 scope
// that encloses a loop too. Each put before the wrong kind of construct is reported there with
// its own line, and a bad argument at the argument.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1 || true
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

#pragma inline
int f(int x) { return x + 1; }
#pragma inline=forced
int g(int x) { return x + 2; }
#pragma inline=no_body
int k(int x);
#pragma inline=never
inline int n(int x) { return x; }
// CHECK: construct-pragmas.c",14  Warning[Pe1625]: routine is both "inline" and "noinline"/"inline = never" ("noinline" assumed)
#pragma inline=sometimes
int u(int x) { return x; }
// CHECK: construct-pragmas.c",17  Warning[Pa007]: unrecognized syntax in #pragma
#pragma inline
int v;
// CHECK: construct-pragmas.c",21  Warning[Pa065]: pragma "inline" (at line 20) may not be used here

struct S { int a; };
enum E { e0 };
#pragma preferred_typedef
typedef struct S S_t;
#pragma preferred_typedef
typedef enum E E_t;
#pragma important_typedef
typedef int I;
#pragma preferred_typedef
typedef int J;
// CHECK: construct-pragmas.c",33  Warning[Pa065]: pragma "preferred_typedef" (at line 32) may not be used here
#pragma important_typedef
struct T { int b; };
// CHECK: construct-pragmas.c",36  Warning[Pa065]: pragma "important_typedef" (at line 35) may not be used here

int h(int count) {
  int sum = 0;
  int i;
#pragma unroll=4
  while (count--) sum += count;
#pragma unroll=2
  for (i = 0; i < count; ++i) sum += i;
#pragma unroll = 3
  do { sum++; } while (sum < 10);
#pragma unroll=-1
  for (;;) break;
// CHECK: construct-pragmas.c",48  Error[Pa062]: expected a non-negative integer constant
#pragma unroll=count
  while (sum) --sum;
// CHECK: construct-pragmas.c",51  Error[Pe028]: expression must have a constant value
#pragma unroll=3
  sum = 1;
// CHECK: construct-pragmas.c",55  Warning[Pa065]: pragma "unroll" (at line 54) may not be used here
  return sum + f(1) + g(2) + n(3) + u(4) + k(5);
}
// The runtime model of a C unit allows both neutral modes.
#pragma exception_neutral
#pragma cplusplus_neutral
int after_neutral_pragmas;
// CHECK: Errors: 2
