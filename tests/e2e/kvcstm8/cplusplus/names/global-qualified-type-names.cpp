// A type named from the global scope ("::N::T") starts a declaration at file scope and in a
// block, and is a type in sizeof, in casts and among parameters; a statement that starts with
// "::" and names an object or a function stays an expression.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// CHECK: Errors: none

namespace hal { struct Pin { int n; }; typedef unsigned char level_t; }
::hal::Pin board_pin;
::hal::level_t levels[4];
char pin_size_is_known[sizeof(::hal::Pin) == sizeof(int) ? 1 : -1];
int read(const ::hal::Pin& pin) { return pin.n; }
int local(void* p) {
  ::hal::Pin copy = *(::hal::Pin*)p;
  ::hal::level_t level = static_cast< ::hal::level_t>(copy.n);
  ::board_pin.n = level;
  ::read(board_pin);
  return read(copy) + level + sizeof(::hal::Pin);
}
