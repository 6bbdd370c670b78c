// Objects of classes with constructors or a destructor initialized by "= value": a value of the
// class is copied, another goes through the converting constructor that takes it, at namespace
// scope, in a block and for a local static alike; 144 when nothing converts the value, 416 when
// two constructors take it equally well.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Volts {
  Volts(int millivolts) : mv(millivolts) { }
  ~Volts() { }
  int mv;
};
struct Amps {
  Amps(int a) : ma(a) { }
  Amps(long a) : ma((int)a) { }
  int ma;
};
struct Base {
  Base(int b) : b(b) { }
  int b;
};
struct Derived : public Base {
  int d;
};
Derived derived();
struct Plain {
  int p;
};
Volts nominal = 3300;
Volts copy = nominal;
const Volts limit = Volts(5000);
Base part = derived();
Volts none = "text";
// CHECK: class-copy-initializers.cpp",33  Error[Pe144]: a value of type "char const [5]" cannot be used to initialize an entity of type "Volts"
Amps either = 2.5;
// CHECK: class-copy-initializers.cpp",35  Error[Pe416]: more than one constructor applies to convert from "double" to "Amps"
Base wrong = Plain();
// CHECK: class-copy-initializers.cpp",37  Error[Pe144]: a value of type "Plain" cannot be used to initialize an entity of type "Base"
int f() {
  Volts local = 12;
  static Volts once = local;
  return local.mv + once.mv;
}
