// A name used inside a C structure's body (a bit-field width, an array bound, a sizeof) after a
// member of that name means what the enclosing scopes declare: members are named only through
// objects, while the members of an anonymous union stay names of the scope. A member was taken
// for a member of an anonymous union and ended in an internal error, on
// valid programs and on faulty ones alike.
// RUN: kvcstm8 --NCG -e --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not="Internal error" --implicit-check-not=Error[ %s
// RUN: not kvcstm8 --NCG -e --no_wrap_diagnostics -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

enum { N = 2 };
struct sample { int N; int : N; char raw[N]; unsigned flags : N; };
char raw_has_n[sizeof ((struct sample *)0)->raw == N ? 1 : -1];

int main(void)
{
  long width = 4;
  struct frame { char width; char body[sizeof width]; } f;
  static union { int a; };
  a = (int)sizeof f.body;
  return a == 4 ? 0 : 1;
}
// CHECK: Errors: none

#ifdef ERRORS
int total;
struct totals { int total; int : total; };
// ERRORS: structure-member-names-in-bodies.c",[[# @LINE - 1]]  Error[Pe028]: expression must have a constant value
struct outer { struct { int inner; }; int bits : inner; };
// ERRORS: structure-member-names-in-bodies.c",[[# @LINE - 1]]  Error[Pe020]: identifier "inner" is undefined
struct only { int missing; char bytes[missing]; };
// ERRORS: structure-member-names-in-bodies.c",[[# @LINE - 1]]  Error[Pe020]: identifier "missing" is undefined
// ERRORS: Errors: 3
#endif
