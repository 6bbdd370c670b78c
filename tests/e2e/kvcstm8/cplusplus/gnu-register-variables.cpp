// GNU C++ register variables bound by their asm name: a class object may live in a named
// register only when it is POD (a union or a struct of plain members); a class with a
// constructor, one holding such a member, and a typedef of one are refused.
// RUN: not kvcstm8 --NCG --c++ --enable_gnu_compatibility --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Constructed { Constructed(); int a; };
struct Plain { int a; char b; };
union Either { int i; char c; };
struct Holder { Constructed inner; };
typedef Constructed Alias;

register Plain file_plain asm("memory");

int use()
{
  register Plain plain asm("memory");
  register Either either asm("memory");
  register Constructed constructed asm("memory");
  // CHECK: ",[[@LINE-1]]  Error[Pe1560]: a variable allocated in a specific register must have POD type
  register Holder holder asm("memory");
  // CHECK: ",[[@LINE-1]]  Error[Pe1560]: a variable allocated in a specific register must have POD type
  register Alias alias asm("memory");
  // CHECK: ",[[@LINE-1]]  Error[Pe1560]: a variable allocated in a specific register must have POD type
  register Plain unknown asm("nosuch");
  // CHECK: ",[[@LINE-1]]  Error[Pe1118]: unknown register name "nosuch"
  plain.a = either.i = unknown.a = 1;
  return plain.a + either.i + constructed.a + holder.inner.a + alias.a + unknown.a + file_plain.b;
}
// CHECK: Errors: 4
