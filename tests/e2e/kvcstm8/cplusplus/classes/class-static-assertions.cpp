// Static assertions among the members of a class: checked where they stand, so they see the
// member types declared before them. "static_assert" is a keyword in C++0x and, as an extension,
// in the extended language.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -e %s > %t.extended 2>&1
// RUN: FileCheck --input-file=%t.extended --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Control {
  typedef unsigned char byte;
  static_assert(sizeof(byte) == 1, "one byte");
  byte mode;
  typedef byte pair[2];
  static_assert(sizeof(pair) == 3, "three bytes");
// CHECK: class-static-assertions.cpp",[[#@LINE-1]]  Error[Pe1574]: static assertion failed with "three bytes"
  pair flags;
};
static_assert(sizeof(Control) == 3, "control block");
// CHECK: Errors: 1
