// C++ entities a KOBIN module names: members of a namespace and of an unnamed namespace within
// it, and a member function defined outside its class.
namespace outer {
int counter;
int bump(int by) { counter += by; return counter; }
namespace {
int hidden = 3;
int peek() { return hidden; }
}
int usePeek() { return peek(); }
}
struct Point {
  int x, y;
  int sum() const;
};
int Point::sum() const { return x + y; }
int total(Point p) { return p.sum() + outer::bump(1); }
