// An object of a class with a constructor or a destructor must lie where `this` of the class's
// member functions reaches: in the default (near) memory, or a memory a near pointer converts
// to, whole or as array elements; a class without them may lie anywhere.
// RUN: not kvcstm8 --NCG --ec++ -e --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Plain { int v; };
struct Built { int v; Built() : v(1) {} };
struct Destroyed { int v; ~Destroyed() {} };

__far Plain far_plain;
__eeprom __no_init Plain eeprom_plain;
__near Built near_built;
Built default_built[2];
__far Built far_built;
// CHECK: ",[[@LINE-1]]  Error[Pa038]: the type "Built __far" cannot be constructed/destructed in __far memory
__eeprom __no_init Built eeprom_built[3];
// CHECK: ",[[@LINE-1]]  Error[Pa038]: the type "Built __eeprom" cannot be constructed/destructed in __eeprom memory
__far Destroyed far_destroyed;
// CHECK: ",[[@LINE-1]]  Error[Pa038]: the type "Destroyed __far" cannot be constructed/destructed in __far memory

int read() { return far_plain.v + eeprom_plain.v + near_built.v + default_built[1].v; }
// CHECK: Errors: 3
