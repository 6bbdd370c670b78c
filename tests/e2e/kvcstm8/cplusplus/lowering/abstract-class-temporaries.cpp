// No temporary of an abstract class is made: the functional notation of one is a cast to an
// abstract class (389), a temporary a converting constructor would build for a reference is an
// object of an abstract class (322); each message lists the pure virtual function, once.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Shape {
  Shape();
  Shape(int);
  virtual int area() const = 0;
};
void draw(const Shape&);

void cast_to_it() { draw(Shape(3)); }
// CHECK: abstract-class-temporaries.cpp",[[@LINE-1]]  Error[Pe389]: cast to abstract class "Shape" is not allowed:
// CHECK-NEXT: function "Shape::area" is a pure virtual function
void value_of_it() { draw(Shape()); }
// CHECK: abstract-class-temporaries.cpp",[[@LINE-1]]  Error[Pe389]: cast to abstract class "Shape" is not allowed:
// CHECK-NEXT: function "Shape::area" is a pure virtual function
void converted() { draw(4); }
// CHECK: abstract-class-temporaries.cpp",[[@LINE-1]]  Error[Pe322]: object of abstract class type "Shape" is not allowed:
// CHECK-NEXT: function "Shape::area" is a pure virtual function
// CHECK: Errors: 3
