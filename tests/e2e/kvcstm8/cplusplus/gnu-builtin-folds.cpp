// GNU C++ folds the bit counts and whole powers of constant arguments as GNU C does, so they
// may size an array: clz and ctz count the bits of the 16-bit unsigned int, all of them for 0;
// a negative argument is left to the call (a call in a constant is 59). A power folds when the
// exponent is a whole number from 0 to 255. offsetof walks subscripts and members in turn.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

char counts[__builtin_clz(0u) == 16 && __builtin_clz(1u) == 15 && __builtin_ctz(0u) == 16 && __builtin_ffs(8) == 4 &&
                    __builtin_popcount(0xF0F0u) == 8 && __builtin_parity(7u) == 1 ? 1 : -1];
char negative[__builtin_popcount(-1) ? 1 : -1];
// CHECK: gnu-builtin-folds.cpp",[[# @LINE - 1]]  Error[Pe059]: function call is not allowed in a constant expression
char power[(int)__builtin_pow(2.0, 10.0) == 1024 && (int)__builtin_powf(3.0f, 3.0f) == 27 ? 1 : -1];
char fraction[(int)__builtin_pow(2.0, 0.5) ? 1 : -1];
// CHECK: gnu-builtin-folds.cpp",[[# @LINE - 1]]  Error[Pe059]: function call is not allowed in a constant expression
char too_high[(int)__builtin_pow(1.0, 256.0) ? 1 : -1];
// CHECK: gnu-builtin-folds.cpp",[[# @LINE - 1]]  Error[Pe059]: function call is not allowed in a constant expression

struct In { char a; int b; };
struct S { int x; In a[4]; };
char element_member[__builtin_offsetof(S, a[2].b) == 2 + 2 * 3 + 1 ? 1 : -1];
