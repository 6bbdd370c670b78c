// Declares overloaded constructors, a destructor and a class built from such members, then puts
// specifiers on a constructor and a destructor.
struct Point {
  int x, y;
  Point();
  Point(int a, int b);
  Point(const Point& other);
  ~Point();
};
class Segment { Point from, to; public: int length(); };
// The language allows neither a static constructor nor a destructor with a return type.
struct B {
  static B();
  int ~B();
};
