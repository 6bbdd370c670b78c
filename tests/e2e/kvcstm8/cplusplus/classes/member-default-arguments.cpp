// Default arguments of member functions declared in their class are read when the class is
// complete: they see members declared after them (outside the class they are not visible), and
// their errors are reported at their own tokens then (310 for a value of the wrong type). A
// definition outside the class (or outside its namespace) may add defaults, read at once, but
// not give one again (307). The first line's error keeps the unit in the front end to its end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int bad(void) const;
// CHECK: member-default-arguments.cpp",9  Error[Pe1670]
class Uart {
public:
  int divisor(long rate, long clock = 16000000L) { return (int)(clock / rate); }
  int scaled(int v, int k = Steps + 1);
  enum { Steps = 3 };
  void wrong(int a = "text");
  struct Inner { int get(int i = Steps) { return i; } };
};
// CHECK: member-default-arguments.cpp",16  Error[Pe310]: default argument of type "{{.*}}char{{.*}}" is incompatible with parameter of type "int"
void misplaced(int a = Steps);
// CHECK: member-default-arguments.cpp",20  Error[Pe020]: identifier "Steps" is undefined
struct Pair { int f(int a, int b); int g(int a = 1); int h(int a, int b = 2); };
int Pair::f(int a, int b = 5) { return a + b; }
int Pair::g(int a = 2) { return a; }
// CHECK: member-default-arguments.cpp",24  Error[Pe307]: redefinition of default argument
int Pair::h(int a = 1, int b) { return a + b; }
namespace Space { int k(int a); int m(int a = 3); }
int Space::k(int a = 4) { return a; }
int Space::m(int a = 3) { return a; }
// CHECK: member-default-arguments.cpp",29  Error[Pe307]: redefinition of default argument
