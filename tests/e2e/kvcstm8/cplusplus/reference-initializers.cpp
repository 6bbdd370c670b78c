// References initialized in declarations and in constructors' mem-initializer lists: an lvalue
// of the referred type binds directly, a reference to const takes any convertible value, a
// reference to non-const needs an lvalue (461) of its own type (434); a reference declared
// without initializer is 252. The first line's error keeps the unit in the front end to its end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int bad(void) const;
// CHECK: reference-initializers.cpp",8  Error[Pe1670]
int g;
long lg;
int &rg = g;
const int &five = 5;
const long &widened = g;
int &literal = 1;
// CHECK: reference-initializers.cpp",15  Error[Pe461]: initial value of reference to non-const must be an lvalue
int &other = lg;
// CHECK: reference-initializers.cpp",17  Error[Pe434]: a reference to non-const cannot be bound to a value of type "long" when "int" is needed
int &missing;
// CHECK: reference-initializers.cpp",19  Error[Pe252]: reference variable "missing" requires an initializer
extern int &elsewhere;

int f(int a) {
  int &ra = a;
  const int &sum = a + 1;
  long &wrong = a;
// CHECK: reference-initializers.cpp",26  Error[Pe434]: a reference to non-const cannot be bound to a value of type "int" when "long" is needed
  ra = 2;
  return ra + sum;
}

class Port {
public:
  Port(volatile unsigned char &p) : reg(p) { }
  Port(int) : reg(0) { }
// CHECK: reference-initializers.cpp",35  Error[Pe461]: initial value of reference to non-const must be an lvalue
  Port(long &l) : reg(l) { }
// CHECK: reference-initializers.cpp",37  Error[Pe434]: a reference to non-const cannot be bound to a value of type "long" when "{{.*}}unsigned char{{.*}}" is needed
  volatile unsigned char &reg;
};
struct Limits { Limits() : low(g), high(10) { } const int &low; const int &high; };
