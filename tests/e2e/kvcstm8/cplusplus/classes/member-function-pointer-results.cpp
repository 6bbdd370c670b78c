// A pointer to member function is a structure the lowering makes: a routine that returns one,
// defined before its calls, returns it as C returns a structure, whether its value is passed
// on, called through or compared, in each code model. A cast to a base's pointer to member
// function that spells the type out yields that structure too (not the member-pointer type,
// which no code generator reads).
// RUN: for m in small medium large; do kvcstm8 --NCG --no_wrap_diagnostics --c++ --code_model=$m %s 2>&1; done \
// RUN:   | FileCheck --check-prefix=NCG --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ --code_model=medium %s 2>&1 | FileCheck --implicit-check-not="Internal error" %s

struct Point {
  int x;
  int Sum(int k);
  int Diff(int k);
};
struct Other { int z, w; };
struct Both : Other, Point { int q; };

int (Point::*choose(int which))(int) { return which ? &Point::Sum : &Point::Diff; }
int apply(Point& p, int (Point::*op)(int), int k);

int passed(Point& p) { return apply(p, choose(0), 3); }
int called(Point& p) { return (p.*choose(1))(4); }
bool compared(int (Point::*op)(int)) { return choose(1) == op; }

// CHECK-LABEL: function _Z4backM4BothFiiE
// CHECK:       return (seq __mptr
int (Point::*back(int (Both::*op)(int)))(int) { return static_cast<int (Point::*)(int)>(op); }

// NCG-COUNT-3: Errors: none
