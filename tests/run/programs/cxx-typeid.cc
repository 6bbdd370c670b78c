/* peer: none (C++) */
// typeid: the names of fundamental, pointer and class types; equal and unequal types
// compared; of a polymorphic object reached through a reference or a pointer to its base the
// type of the complete object, read at run time (the operand evaluated once); of a
// non-polymorphic object its static type; through a null pointer std::bad_typeid.
#include "harness.h"
#include <typeinfo>

struct Shape {
  virtual ~Shape() {}
};
struct Circle : Shape {};
struct Square : Shape {};
struct Plain {
  int x;
};
struct PlainDerived : Plain {};

int evaluated = 0;

Shape& counted(Shape& shape) {
  ++evaluated;
  return shape;
}

const char* kind(Shape& shape) {
  if (typeid(shape) == typeid(Circle)) return "circle";
  if (typeid(shape) == typeid(Square)) return "square";
  return "shape";
}

int main() {
  printf("%s %s %s\n", typeid(int).name(), typeid(const char*).name(), typeid(Circle).name());
  int i = 0;
  long l = 0;
  printf("int %d long %d\n", typeid(i) == typeid(int), typeid(l) == typeid(int));
  Circle circle;
  Square square;
  Shape shape;
  printf("%s %s %s\n", kind(circle), kind(square), kind(shape));
  Shape* pointer = &square;
  printf("%s\n", typeid(*pointer).name());
  printf("%s", typeid(counted(circle)).name());
  printf(" %d\n", evaluated);
  PlainDerived derived;
  Plain& plain = derived;
  printf("%s\n", typeid(plain).name());
  pointer = 0;
  try {
    printf("%s\n", typeid(*pointer).name());
  } catch (std::exception& failure) {
    printf("caught %s\n", failure.what());
  }
  return 0;
}
