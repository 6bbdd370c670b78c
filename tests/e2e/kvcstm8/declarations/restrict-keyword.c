// `restrict` is a keyword in C99 (the default) and with "--enable_restrict"; in C89 it is an
// ordinary identifier, so a declaration using it as a qualifier is a syntax error there.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.c99 2>&1
// RUN: FileCheck --input-file=%t.c99 --implicit-check-not=Error[ %s
// RUN: kvcstm8 --NCG --c89 --enable_restrict --no_wrap_diagnostics %s > %t.enabled 2>&1
// RUN: FileCheck --input-file=%t.enabled --implicit-check-not=Error[ %s
// RUN: not kvcstm8 --NCG --c89 --no_wrap_diagnostics %s > %t.c89 2>&1
// RUN: FileCheck --check-prefix=C89 --input-file=%t.c89 %s

void copy(unsigned char *restrict to, const unsigned char *restrict from, int n) {
  while (n--) *to++ = *from++;
}
// CHECK: Errors: none
// C89: restrict-keyword.c",10  Error[Pe
