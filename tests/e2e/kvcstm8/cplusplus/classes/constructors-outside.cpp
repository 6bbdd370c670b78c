// Constructors and destructors defined outside their class: "P::P(" names the constructor of the
// class that qualifies it (the name finds the class's injected name), also when the class declares
// several, and "P::~P(" its destructor; neither has a type to be missing. The error first stops
// the run before the lowering.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error --implicit-check-not="Internal error" %s

int stop = undeclared;
// CHECK: constructors-outside.cpp",[[@LINE-1]]  Error[Pe020]: identifier "undeclared" is undefined

class Point {
public:
  Point(int x);
  Point(int x, int y);
  int x_;
  int y_;
};
Point::Point(int x) : x_(x), y_(0) {}
Point::Point(int x, int y) : x_(x), y_(y) {}

class Counter {
public:
  Counter();
  ~Counter();
  int count_;
};
Counter::Counter() : count_(0) {}
Counter::~Counter() {}
// CHECK: Errors: 1
