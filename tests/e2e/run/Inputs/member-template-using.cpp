struct Base {
  int base;
  template<class T> int scaled(T n) const { return int(n) * base; }
  template<class T> static T twice(T v) { return v + v; }
  int plain(long) const { return 1; }
};
struct Derived : Base {
  // The base's member templates become members of this class beside its own routines.
  using Base::scaled;
  using Base::twice;
  int scaled(int) const { return 1000; }
};
int main() {
  Derived d;
  d.base = 3;
  int r = d.scaled('\x02');           // template: 6
  r += d.scaled(7);                   // the routine: 1000
  r += d.scaled(2L);                  // template: 6
  r += Derived::twice(10);            // 20
  const Derived& c = d;
  r += c.scaled('\x05');              // through a const reference: 15
  return r;                           // 1047
}
