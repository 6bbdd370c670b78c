// An expansion that doubles at every level would fill the memory: the line it makes may not grow
// past 64 MB, and the expansion that passes the limit is a fatal error at its invocation.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out %s

#define D0(x) x x
#define D1(x) D0(D0(x))
#define D2(x) D1(D1(x))
#define D3(x) D2(D2(x))
#define D4(x) D3(D3(x))
#define D5(x) D4(D4(x))
#define D6(x) D5(D5(x))
int a[] = {D6(1 COMMA)};
#define COMMA ,
// CHECK: "{{.*}}macro-expansion-limit.c",[[#@LINE-2]]  Fatal error[Pa090]: the expansion of macro "D0" makes a line longer than 67108864 bytes
