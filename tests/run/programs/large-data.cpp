/* peer: none (C++) */
// What the large data model passes as 24-bit pointers although the objects lie in 16-bit
// memory: the address of a parameter and of a function's hidden result, `this` of objects
// built by constructors (a global one by the start-up's initialisation) and of member calls
// through references, and pointers to data members, which stay 16-bit offsets.
#include "harness.h"

struct Point {
  int x, y;
};

struct Rect {
  Rect(int w, int h) : w_(w), h_(h) {}
  int Area() const { return w_ * h_; }
  int w_, h_;
};

Rect global_rect(3, 4);

static Point MakePoint(int x, int y) {
  Point p = {x, y};
  return p;
}

static int SumMembers(const Point* p, int Point::*a, int Point::*b) { return p->*a + p->*b; }

static int Bump(int value) {
  int* p = &value;
  *p += 1;
  return value;
}

static int AreaOf(const Rect& s) { return s.Area(); }

int main() {
  Rect local(5, 6);
  Point p = MakePoint(7, 8);
  int Point::*none = 0;
  int Point::*second = &Point::y;
  printf("%d %d %d\n", AreaOf(global_rect), AreaOf(local), SumMembers(&p, &Point::x, second));
  printf("%d %d %d %d\n", p.x, Bump(41), none == 0, (int)sizeof none);
  return 0;
}
