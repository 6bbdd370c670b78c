// Friend functions: a friend declares (or redeclares) a function of the enclosing namespace, or
// names a member function of another class, and the class lets it use its private members. A
// friend defined in its class is defined from there on, although its body is read at the class's
// end. A member function named as a friend is checked for access where the friend stands.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --strict %s > %t.strict 2>&1
// RUN: FileCheck --check-prefix=STRICT --input-file=%t.strict %s

namespace hal { int irq_level(int line); }

class Guard {
  Guard() : depth(0) {}
  int depth;
  friend Guard enter();
  friend int level(const Guard& g) { return g.depth + hal::irq_level(0); }
  friend bool operator==(const Guard& a, const Guard& b) { return a.depth == b.depth; }
  friend int hal::irq_level(int line);
  friend void reset(int = 0) {}
};

Guard enter() { return Guard(); }
int check(const Guard& g) { return level(g) + (g == g); }

// Not a friend: the private constructor stays out of reach.
Guard stranger() { return Guard(); }
// CHECK: friend-functions.cpp",[[#@LINE-1]]  Error[Pe330]: "Guard::Guard()" (declared at line 13) is inaccessible

int level(const Guard& g) { return 0; }
// CHECK: friend-functions.cpp",[[#@LINE-1]]  Error[Pe247]: function "level" has already been defined (at line 16)

struct Port {
  void write(int value);
  int read() const;
};

struct Driver {
  friend void Port::write(int value);
  friend int Port::read() const;
  friend int Port::read();
// CHECK: friend-functions.cpp",[[#@LINE-1]]  Error[Pe147]: declaration is incompatible with "__far_func int Port::read() const" (declared at line 34)
  friend void Port::write(int value) {}
// CHECK: friend-functions.cpp",[[#@LINE-1]]  Error[Pe551]: function "Port::write" cannot be defined in the current scope
  void start();
  friend void Driver::start();
// CHECK: friend-functions.cpp",[[#@LINE-1]]  Warning[Pe522]: a class cannot be a friend of itself
// STRICT: friend-functions.cpp",[[#@LINE-2]]  Error[Pe522]: a class cannot be a friend of itself
  friend void hal::irq_level(int) {}
// CHECK: friend-functions.cpp",[[#@LINE-1]]  Error[Pe998]: a friend definition may not have a qualified name
  friend inline int main();
// CHECK: friend-functions.cpp",[[#@LINE-1]]  Error[Pe404]: function "main" may not be declared inline
  friend void later(int delay = 1);
// STRICT: friend-functions.cpp",[[#@LINE-1]]  Error[Pe1429]: default arguments are not allowed on friend declarations that are not definitions
};

// A member function named as a friend must be accessible where the friend is declared.
class Sensor {
  friend class Bus;
  void sample();
public:
  void reset();
};
class Bus { friend void Sensor::sample(); };
class Logger {
  friend void Sensor::reset();
  friend void Sensor::sample();
// CHECK: friend-functions.cpp",[[#@LINE-1]]  Error[Pe265]: function "Sensor::sample" (declared at line [[#@LINE-8]]) is inaccessible
};

void local_friend() {
  struct Local { friend void helper() {} };
// CHECK: friend-functions.cpp",[[#@LINE-1]]  Error[Pe551]: function "helper" cannot be defined in the current scope
}
// CHECK: Errors: 8
// CHECK: Warnings: 1
