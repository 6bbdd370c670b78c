/* peer: none (C++) */
// Pointers to members in a C++ unit, held in automatic variables, globals, arrays and
// parameters: data members of char, int and long (a null one is no member at all, a base's
// member read through a derived class and through a second base); member functions, plain and
// virtual, called through an object and through a pointer, through a second base whose `this`
// moves, converted from a base's, compared (two pointers to one virtual function are equal, the
// null one differs from a pointer to the function in the table's first entry), and null; casts
// between a class and its second base that spell the pointer-to-member type out.
#include "harness.h"

struct Point {
  char tag;
  int x;
  int y;
  long weight;
  int Sum(int k) { return x + y + k; }
  int Diff(int k) { return x - y - k; }
};

struct Shape {
  int sides;
  virtual int Area() { return 0; }
  virtual int Scaled(int k) { return k * sides; }
  int Sides() { return sides; }
};
struct Square : Shape {
  int edge;
  int Area() { return edge * edge; }
};
struct Label {
  int code;
  int Code() { return code; }
};
struct Tile : Square, Label {
  int z;
};

int Point::*const kCoordinates[2] = {&Point::x, &Point::y};
int (Point::*global_op)(int) = &Point::Diff;
int Point::*no_member;

int Apply(Point& p, int (Point::*op)(int), int k) { return (p.*op)(k); }
// Made at run time, so that the comparisons are not settled while compiling.
int (Shape::*PickArea(int which))() { return which ? &Shape::Area : 0; }
int (Point::*Choose(int which))(int) { return which ? &Point::Sum : &Point::Diff; }

int main() {
  Point p;
  p.tag = 'q';
  p.x = 30;
  p.y = 12;
  p.weight = 100000L;
  int Point::*pm = &Point::y;
  char Point::*pc = &Point::tag;
  long Point::*pl = &Point::weight;
  Point* pp = &p;
  pp->*pm += 1;
  printf("data %d %c %ld %d\n", p.*pm, p.*pc, pp->*pl + 1, p.*kCoordinates[0] - pp->*kCoordinates[1]);
  int Point::*null_member = 0;
  printf("null %d %d %d %d\n", null_member ? 1 : 0, no_member == null_member, pm != 0,
         pm == kCoordinates[1]);

  Tile t;
  t.sides = 4;
  t.edge = 3;
  t.code = 77;
  t.z = 5;
  int Tile::*from_base = &Label::code;
  int Tile::*from_first = &Shape::sides;
  int Label::*null_label = 0;
  int Tile::*still_null = null_label;
  printf("bases %d %d %d %d\n", t.*from_base, t.*from_first, still_null == 0, from_base != from_first);

  int (Point::*op)(int) = &Point::Sum;
  int (Point::*none)(int) = 0;
  printf("calls %d %d %d %d\n", (p.*op)(1), (pp->*global_op)(2), Apply(p, Choose(0), 3), Apply(p, Choose(1), 4));
  printf("same %d %d %d %d\n", op == Choose(1), op != global_op, none == 0, none ? 1 : 0);

  int (Shape::*area)() = &Shape::Area;
  int (Shape::*scaled)(int) = &Shape::Scaled;
  Shape plain;
  plain.sides = 2;
  Shape* shape = &t;
  printf("virtual %d %d %d %d\n", (plain.*area)(), (shape->*area)(), (t.*scaled)(5), area ? 1 : 0);
  // Area is the first entry of Shape's table: a pointer to it is not the null pointer.
  int (Shape::*again)() = PickArea(p.x);
  int (Shape::*nothing)() = PickArea(p.x - 30);
  printf("slot %d %d %d %d\n", again == area, nothing == area, area != nothing, nothing == 0);

  int (Tile::*code)() = &Label::Code;
  int (Tile::*sides)() = &Shape::Sides;
  int (Tile::*tile_area)() = area;
  printf("moved %d %d %d %d\n", (t.*code)(), (t.*sides)(), (t.*tile_area)(), tile_area == &Shape::Area);
  Label* label = &t;
  int (Label::*back)() = static_cast<int (Label::*)()>(code);
  printf("casts %d %d %d %d\n", (label->*back)(), (t.*static_cast<int (Tile::*)()>(&Label::Code))(),
         static_cast<int (Label::*)()>(code) == &Label::Code, static_cast<int (Label::*)()>(none ? code : 0) == 0);
  return 0;
}
