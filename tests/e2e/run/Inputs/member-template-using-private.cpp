struct Base {
  int base;
  template<class T> int scaled(T n) const { return int(n) * base; }
  template<class T> static T twice(T v) { return v + v; }
};
// The base is private: the using-declarations alone make its templates callable from outside,
// through a set of one and beside a routine of the class.
struct Derived : private Base {
  using Base::scaled;
  using Base::twice;
  int twice(int v) const { return v * 100; }
  void set(int b) { base = b; }
  int inside() const { return scaled('\x04'); }   // through this: 4 * base
};
struct Single : private Base {
  using Base::twice;
};
int main() {
  Derived d;
  d.set(3);
  int r = d.scaled(5);                 // 15
  r += d.inside();                     // 12
  r += d.twice(7);                     // the routine: 700
  r += d.twice(2L);                    // template: 4
  r += Derived::twice('\x10');         // 32
  r += Single::twice(3);               // a set of one, qualified: 6
  return r;                            // 769
}
