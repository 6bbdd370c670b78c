// #if computes in the widest integer kind in C++ as in C, not in the type of a condition (bool
// in C++): 0x10000 is not 0, 70000 is kept whole, and 199711L compares without a warning.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.c.out 2>&1
// RUN: FileCheck --input-file=%t.c.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

#if 0x10000 == 0
#error computed in 16 bits
#endif
#if 70000 > 1 && -1 < 0 && 0xFFFFFFFFu > 0
int whole;
#else
#error computed in 16 bits
#endif
#if defined(__cplusplus) && __cplusplus >= 199711L
int cplusplus;
#endif
// CHECK: Errors: none
