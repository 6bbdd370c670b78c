// Checks that member templates defined outside their class template match their declarations, even
// where a definition renames the parameters. The calls in main share one total in a, which add
// changes, so later results depend on earlier ones.
template<class T> struct Store {
  T total;
  template<class U> T add(U u);
  template<class U> static U cast(T v);
  template<class U> bool below(U limit) const;
  template<int N> T times() const;
  // Deduces U as int and then as char, so two instances of add update the same total.
  int sum_of(int n) { return int(add(n)) + int(add((char)1)); }
};

int early() {
  // Used before the definitions below.
  Store<long> s;
  s.total = 10;
  return int(s.add(5));                     // 15
}

// The definitions name the class's parameter and their own differently from the class.
template<class X> template<class Y> X Store<X>::add(Y y) {
  total = X(total + y);
  return total;
}
// The sum is made in int before the conversion to Y, so 255 gives 256 instead of wrapping to 0.
template<class X> template<class Y> Y Store<X>::cast(X v) { return Y(v + 1); }
// The limit is converted to T first, so 100L is compared as an int in Store<int>.
template<class T> template<class U> bool Store<T>::below(U limit) const { return total < T(limit); }
template<class T> template<int N> T Store<T>::times() const { return T(total * N); }

int main() {
  Store<int> a;
  a.total = 0;
  int r = early();                          // 15
  r += a.add(20);                           // 20
  r += a.sum_of(3);                         // 23 + 24 = 47
  r += Store<unsigned char>::cast<int>(255);  // 255 + 1 = 256
  r += a.below(100L) ? 1000 : 0;            // 24 < 100: 1000
  r += a.times<3>();                        // 72
  Store<unsigned char> b;
  b.total = 250;
  r += b.add(10);                           // 260 as unsigned char: 4
  return r;                                 // 1414
}
