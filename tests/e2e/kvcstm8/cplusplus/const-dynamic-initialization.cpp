// Const objects of static storage initialized at run time: allowed in the default memory
// model, but not in EEPROM, where no variable is placed (nor initialized at all: an EEPROM
// variable is __no_init); an object a constructor builds and a
// const object of automatic storage are not held to that (the constructor's own object is refused
// there only because its this pointer cannot reach EEPROM).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -e %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int sample();
struct Gain {
  Gain(int g) : g(g) { }
  int g;
};
const int offset = sample();
__eeprom const int calibration = sample();
// CHECK: const-dynamic-initialization.cpp",[[@LINE-1]]  Error[Ta004]: __eeprom variable must be __no_init
// CHECK: const-dynamic-initialization.cpp",[[@LINE-2]]  Error[Pa095]: dynamic initialization not allowed in "__eeprom" memory
__eeprom const Gain gain(3);
// CHECK: const-dynamic-initialization.cpp",[[@LINE-1]]  Error[Ta004]: __eeprom variable must be __no_init
// CHECK: const-dynamic-initialization.cpp",[[@LINE-2]]  Error[Pa038]: the type "Gain const __eeprom" cannot be constructed/destructed in __eeprom memory
const char *const names[] = {"on", "off"};
int f() {
  const int local = sample();
  return local + offset;
}
