// Structures of a namespace used outside it, one through a using-declaration at namespace scope,
// one through a using-directive in a block: each needed structure's member scope is walked for
// what the unit needs, and its implicit members (constructors, copy assignment), which nothing
// calls, are left out. The unit compiles cleanly.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.cc.out 2>&1
// RUN: FileCheck --input-file=%t.cc.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// CHECK: Errors: none

namespace hw {
struct Pin { unsigned char port; unsigned char mask; };
struct Timer { unsigned int reload; };
}

using hw::Pin;
Pin led = {2, 0x20};

unsigned int reload() {
  using namespace hw;
  Timer timer;
  timer.reload = 1000;
  return timer.reload;
}

int main() { return led.mask == 0x20 && reload() == 1000 ? 0 : 1; }
