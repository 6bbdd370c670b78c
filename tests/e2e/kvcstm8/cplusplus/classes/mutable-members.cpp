// A mutable member may be written through a const object; the other members may not, and a
// reference cannot be mutable.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Sensor {
  mutable int& alias;
// CHECK: mutable-members.cpp",[[#@LINE-1]]  Warning[Pe1572]: a reference may not be declared mutable
  mutable int reads;
  mutable int cached[2];
  int value;
  int read() const { ++reads; cached[0] = value; return value; }
  void calibrate(int v) const { value = v; }
// CHECK: mutable-members.cpp",[[#@LINE-1]]  Error[Pe137]: expression must be a modifiable lvalue
};

int poll(const Sensor& s) { s.reads = 0; return s.read(); }
