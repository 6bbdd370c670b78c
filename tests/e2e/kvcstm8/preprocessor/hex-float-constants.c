// Hexadecimal floating constants (C99): a binary exponent after hexadecimal digits with or
// without a fraction, any suffix; each array bound below is 1 only when the value is right.
// One without its exponent, without any digit, or with an empty exponent is invalid.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -DINVALID %s > %t.invalid 2>&1
// RUN: FileCheck --check-prefix=INVALID --input-file=%t.invalid %s

int eight[(int)0x1p3 == 8 ? 1 : -1];
int two[(int)(0x.8p1 * 2) == 2 ? 1 : -1];
int fortytwo[(int)0xA.Bp+2L == 42 ? 1 : -1];
int quarter[(int)(0X1P-2F * 8) == 2 ? 1 : -1];
int tiny[(int)(0x1.0p-100f * 0x1p100f) == 1 ? 1 : -1];
// CHECK: Errors: none

#ifdef INVALID
double no_exponent = 0x1.8;
double no_digits = 0x.p1;
double empty_exponent = 0x1p;
#endif
// INVALID: hex-float-constants.c",17  Error[Pe166]: invalid floating constant
// INVALID: hex-float-constants.c",18  Error[Pe166]: invalid floating constant
// INVALID: hex-float-constants.c",19  Error[Pe166]: invalid floating constant
