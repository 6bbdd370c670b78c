// Members of classes with constructors in a constructor: one the mem-initializer list leaves out
// is built by its class's default constructor (291 when it has none), "()" asks for the same; a
// const member of such a class needs no mem-initializer, a const member of plain old data does
// (366 with its note); values given select its constructor (289 when none takes them). The first
// line's error keeps the unit in the front end to its end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int bad(void) const;
// CHECK: member-construction.cpp",9  Error[Pe1670]
struct Led { Led(); ~Led(); int pin; };
struct Plain { int v; };
struct OnlyArgument { OnlyArgument(int); };
class Board {
public:
  Board() : count(0) { }
  Board(int n) : count(n), first() { }
  ~Board() { }
  Led first;
  Led second[2];
  Plain plain;
  int count;
};
class Needs { public: Needs() { } OnlyArgument argument; };
// CHECK: member-construction.cpp",24  Error[Pe291]: no default constructor exists for class "OnlyArgument"
class ConstLed { public: ConstLed() { } const Led led; const Plain plain; };
// CHECK: member-construction.cpp",26  Error[Pe366]:
// CHECK-NEXT: const member "ConstLed::plain"
// A member of a class with constructors given values is built by the constructor they select.
class Taking {
public:
  Taking() : argument(1) { }
  Taking(int n) : argument(n, n) { }
  OnlyArgument argument;
};
// CHECK: member-construction.cpp",33  Error[Pe289]: no instance of constructor "OnlyArgument" matches the argument list
