// C++ conditions of if, while, for and switch that declare their variable: it is initialized
// by its "=" value, tested (a switch's selects), and visible in the statement's parts (the
// else part too) but not after the statement. An array (701), no declarator (703) or no "="
// (702) is refused. The first line's error keeps the unit in the front end to its end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int bad(void) const;
// CHECK: condition-declarations.cpp",8  Error[Pe1670]
int *next();
int count();
int f() {
  int n = 0;
  while (int *p = next())
    n += *p;
  if (int *q = next())
    n += *q;
  else
    n -= q ? 1 : 2;
  for (int i = 0; int k = count(); ++i)
    n += k + i;
  if (const int c = count())
    n += c;
  return n;
}
int after() {
  if (int *r = next())
    return *r;
  return *r;
}
// CHECK: condition-declarations.cpp",29  Error[Pe020]: identifier "r" is undefined
int refused() {
  if (int a[2] = 0)
    return 1;
  // CHECK: condition-declarations.cpp",33  Error[Pe701]: an array type is not allowed here
  if (int)
    return 2;
  // CHECK: condition-declarations.cpp",36  Error[Pe703]: expected a declarator in condition declaration
  if (int b)
    return 3;
  // CHECK: condition-declarations.cpp",39  Error[Pe702]: expected an "="
  return 0;
}
// A switch's declared variable is its selector, promoted, and the case values convert to it.
int select() {
  switch (long k = count()) {
  case 'a':
    return (int)k;
  default:
    return 0;
  }
}
