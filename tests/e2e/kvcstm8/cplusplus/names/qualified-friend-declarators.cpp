// A friend declarator qualified by the global scope or by the namespace around its class names
// that scope's function, which then reaches the class's private members; GNU C++ ignores such a
// qualifier with warning 970. Before, the compilation stopped at the qualifier.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s -o %t.o > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s -o %t.gnu.o > %t.gnu 2>&1
// RUN: FileCheck --check-prefixes=CHECK,GNU --input-file=%t.gnu --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

class Counter;
int peek(const Counter &c);
namespace hw {
class Port;
int level(const Port &p);
class Port {
  int bits;
  friend int hw::level(const Port &p);
// GNU: friend-declarators.cpp",[[@LINE-1]]  Warning[Pe970]: the qualifier on this friend declaration is ignored
};
int level(const Port &p) { return p.bits; }
}

class Counter {
  int hidden;
  friend int ::peek(const Counter &c);
// GNU: friend-declarators.cpp",[[@LINE-1]]  Warning[Pe970]: the qualifier on this friend declaration is ignored
};
int peek(const Counter &c) { return c.hidden; }
// CHECK: Errors: none
