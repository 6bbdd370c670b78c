// Exercises member templates defined inside a class template, with arguments deduced or given
// explicitly. main stores a value in each Cell, then adds up what the members make of it, so the
// store calls must come first.
template<class T> struct Cell {
  T value;
  // Uses the class's parameter and its own, in the result and in the body.
  template<class U> T scaled(U factor) const { return T(value * factor); }
  template<class U> void store(U u) { value = T(u); }
  // Both operands are converted to U before the addition, so the sum is made in U, not T.
  template<class U> static U widen(T v) { return U(v) + U(1); }
  template<int N> T shifted() const { return T(value << N); }
  // Cell<U> may be another instance, so its value is converted to this cell's T before the
  // compare.
  template<class U> bool same(const Cell<U>& other) const { return value == T(other.value); }
  int plain() const { return scaled(2) + 1; }
};

template<class T> struct Pair {
  T a, b;
  // F is deduced from the argument, here a pointer to add or mul, and the result is converted to
  // T.
  template<class F> T apply(F f) const { return f(a, b); }
};

int add(int x, int y) { return x + y; }
long mul(long x, long y) { return x * y; }

int main() {
  Cell<int> c;
  c.store('\x05');                        // value 5
  Cell<unsigned char> small;
  small.store(300);                       // value 44 (300 as unsigned char)
  Cell<long> big;
  big.store(7);
  int r = c.scaled(3L);                   // 15
  r += small.scaled(2);                   // 88 as unsigned char: 88
  r += int(Cell<int>::widen<long>(9));    // 10
  r += c.shifted<2>();                    // 20
  r += big.same(c) ? 0 : 100;             // 7 != 5: 100
  r += c.same(c) ? 1000 : 0;              // 1000
  r += c.plain();                         // 11
  Pair<int> p = {3, 4};
  Pair<long> q = {5, 6};
  r += p.apply(add);                      // 7
  r += int(q.apply(mul));                 // 30
  return r;                               // 1281
}
