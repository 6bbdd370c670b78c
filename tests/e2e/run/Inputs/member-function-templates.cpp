/*
 * Member templates are called with deduced and explicit arguments, through an object, a pointer
 * and the class name. main moves the point first, so the later sums read x=5, y=4.
 */
namespace geo {
struct Point {
  int x, y;
  template<class T> T sum(T bias) const { return T(x + y) + bias; }
  template<class T> void move(T dx, T dy);
  template<class T> static T twice(T v) { return v + v; }
  template<class To, class From> To as(From v) const { return To(v) + To(x); }
  // scaled may be declared further down because a member body sees the complete class.
  int area() const { return sum(0) * 2 + scaled<3>(); }
  template<int N> int scaled() const { return N * x; }
  // An int argument matches both overloads exactly and the ordinary function wins; a char takes
  // the template, which needs no promotion.
  int pick(int) { return 1; }
  template<class T> int pick(T) { return 2; }
};
template<class T> void Point::move(T dx, T dy) {
  x += int(dx);
  y += int(dy);
}
}  // namespace geo

struct Counter {
  unsigned char hits;
  // Returning a reference makes chained calls update the same hits, which wraps modulo 256.
  template<class T> Counter& add(T n) {
    hits = (unsigned char)(hits + n);
    return *this;
  }
};

int main() {
  geo::Point p = {2, 3};
  geo::Point* q = &p;
  p.move(1, 1);                      // x=3 y=4
  q->move<char>(2, 0);               // x=5 y=4
  int r = p.sum(1);                  // 10
  r += q->sum<long>(2L);             // 11 -> 21
  r += geo::Point::twice(7);         // 14 -> 35
  r += p.twice<unsigned char>(200);  // (unsigned char)144 -> 179
  r += p.as<int>('a');               // 97 + 5 -> 281
  r += p.area();                     // 18 + 15 -> 314
  r += p.pick(1) * 10 + p.pick('c') * 100;  // 10 + 200 -> 524
  Counter c = {250};
  c.add(3).add<int>(4);              // 257 -> 1
  return r + c.hits;                 // 525
}
