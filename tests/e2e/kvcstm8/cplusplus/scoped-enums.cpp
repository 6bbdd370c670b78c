// Scoped enumerations and enum bases in C++0x. An "enum class" (or "enum struct") keeps its
// enumerators in its own scope, named as E::x; its values are fixed to int unless a base says
// otherwise, and must fit (1749). A scoped enumeration converts implicitly to nothing, not even
// to bool, and takes part in no built-in operator but comparisons with its own values (511).
// An enum base fixes the integer kind of any enum; it must be integral (1541). The array bounds
// below show the sizes and values chosen.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++0x -DVALID_ONLY %s > %t.ir 2>&1
// RUN: FileCheck --check-prefix=IR --input-file=%t.ir %s

enum class Mode { off, on = 5, more };
enum struct Level : unsigned char { low, high = 255 };
enum Byte : signed char { minus = -1, top = 127 };
enum : long { wide_one = 1 };
struct Device { enum class State { idle, busy }; State state; };

int select(Mode m, Device& d) {
  if (m == Mode::on && d.state != Device::State::busy) return 1;
  if (m < Mode::more) return 2;
  switch (m) {
    case Mode::off: return 3;
    default: break;
  }
  d.state = Device::State::idle;
  return static_cast<int>(m) + (int)Level::high + sizeof(Level) + sizeof(Byte) + sizeof(wide_one);
}
// IR-LABEL: function _Z6select4ModeR6Device
// IR:         switch {{.*}} (load Mode {{.*}} case 0
// IR:         return {{.*}} (const int 255))) (const unsigned int 1)) (const unsigned int 1)) (const unsigned int 4)))

#ifndef VALID_ONLY
extern char more_value[(int)Mode::more];
extern char more_value[1];
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "char more_value[6]" (declared at line [[#@LINE-2]])
extern char mode_size[sizeof(Mode)];
extern char mode_size[1];
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "char mode_size[2]" (declared at line [[#@LINE-2]])

int unscoped = off;
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe020]: identifier "off" is undefined
enum class TooBig { x = 40000 };
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe1749]: enumerator value does not fit in the underlying type "int"
enum Small : unsigned char { last = 255, past };
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe1749]: enumerator value does not fit in the underlying type "unsigned char"
enum Unsigned : unsigned char { negative = -1 };
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe1749]: enumerator value does not fit in the underlying type "unsigned char"
enum NotIntegral : float { f1 };
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe1541]: the underlying type of an enum must be an integral type

int to_int = Mode::on;
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe144]: a value of type "Mode" cannot be used to initialize an entity of type "int"
Mode from_int = 1;
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe144]: a value of type "int" cannot be used to initialize an entity of type "Mode"
bool to_bool = Mode::on;
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe144]: a value of type "Mode" cannot be used to initialize an entity of type "bool"
void take(int);
int table[3];
int misuse(Mode m) {
  take(m);
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe167]: argument of type "Mode" is incompatible with parameter of type "int"
  if (m) return 1;
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe711]: expression must have bool type (or be convertible to bool)
  int sum = m + 1;
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe511]: this operation on an enumerated type requires an applicable user-defined operator function
  int mixed = m == 1;
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe511]
  int negated = -m;
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe511]
  return table[m];
// CHECK: scoped-enums.cpp",[[@LINE-1]]  Error[Pe511]
}
#endif
