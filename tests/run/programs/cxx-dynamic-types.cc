/* peer: none (C++) */
// The dynamic type of polymorphic objects without exceptions: typeid read at run time through
// a reference and a pointer to a base, compared and named beside a static type's name;
// dynamic_cast down to the complete object and to a base between, across to a sibling base,
// null where the object has no such part.
#include "harness.h"
#include <typeinfo>

struct Shape {
  virtual ~Shape() {}
  int s;
};
struct Circle : Shape {};
struct Square : Shape {};
struct Marked {
  virtual ~Marked() {}
  int m;
};
struct Tile : Square, Marked {
  int t;
};

const char* kind(Shape& shape) {
  if (typeid(shape) == typeid(Circle)) return "circle";
  if (typeid(shape) == typeid(Square)) return "square";
  return "shape";
}

int main() {
  Circle circle;
  Square square;
  Shape shape;
  printf("%s %s %s\n", kind(circle), kind(square), kind(shape));
  Shape* pointer = &square;
  printf("%s %s\n", typeid(*pointer).name(), typeid(long).name());
  Tile tile;
  pointer = &tile;
  printf("down %d %d\n", dynamic_cast<Tile*>(pointer) == &tile, dynamic_cast<Square*>(pointer) == &tile);
  printf("across %d\n", dynamic_cast<Marked*>(pointer) == static_cast<Marked*>(&tile));
  pointer = &circle;
  printf("none %d %d\n", dynamic_cast<Tile*>(pointer) == 0, dynamic_cast<Marked*>(pointer) == 0);
  return 0;
}
