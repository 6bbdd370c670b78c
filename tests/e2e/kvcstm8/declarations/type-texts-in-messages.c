// Types named in messages are written as the declarations spell them: the size expression of a
// variable-length array (also through the address of one), a __typeof__ operand, declarators
// of routine and array pointers, qualifiers after what they qualify.
// RUN: not kvcstm8 --NCG --vla --enable_gnu_compatibility --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not="Internal error" %s

int c;
__typeof__(c) *tq;
struct S { int a; } s;
void f(int n, int m) {
  char (*vla)[n];
  int (*vla2)[n][3];
  char v[n];
  const char w[m][n];
  char (*fp)(int, ...);
  unsigned char const (*ap)[3];
  long double *(*pa)[2];
  vla = 0; vla2 = 0; fp = 0; ap = 0; pa = 0;
  s = vla;
// CHECK: Error[Pe513]: a value of type "char (*)[n]" cannot be assigned to an entity of type "struct S"
  s = vla2;
// CHECK: Error[Pe513]: a value of type "int (*)[n][3]" cannot be assigned
  s = &v;
// CHECK: Error[Pe513]: a value of type "char (*)[n]" cannot be assigned
  s = &w;
// CHECK: Error[Pe513]: a value of type "char const (*)[m][n]" cannot be assigned
  s = tq;
// CHECK: Error[Pe513]: a value of type "__typeof__(c) *" cannot be assigned
  s = fp;
// CHECK: Error[Pe513]: a value of type "{{(__[a-z_]+ )?}}char (*)(int, ...)" cannot be assigned
  s = ap;
// CHECK: Error[Pe513]: a value of type "unsigned char const (*)[3]" cannot be assigned
  s = pa;
// CHECK: Error[Pe513]: a value of type "long double *(*)[2]" cannot be assigned
  s = (int *)16;
// CHECK: Error[Pe513]: a value of type "int *" cannot be assigned
}
// CHECK: Errors: 9
