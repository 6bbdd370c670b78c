/* Default arguments of instance members that call other members: each member named only by a
   default is defined because a call took that default, also through a default inside another
   default, a constructor's default, a call made in another member's body and a member of
   another instance. main returns 11 + 14 + 5 + 9 + 9 + 12 = 60 (0x003C). */
template<class T> struct Holder {
  T v;
  T get() { return v; }
};

Holder<int> held;

template<class T> struct Box {
  T v;
  static T seed() { return T(7); }
  static T twice(T y = seed()) { return T(2 * y); }
  Box(T start = T(5)) : v(start) {}
  T add(T x = seed()) { return v += x; }
  T add_twice(T x = twice()) { return v += x; }
  T bump() { return add(); }
  T add_held(T x = held.get()) { return v + x; }
};

template<class T> struct Counter {
  T n;
  static T first() { return T(9); }
  Counter(T start = first()) : n(start) {}
};

int main() {
  held.v = 4;
  Box<int> a(4);                 // add(): 4 + 7
  Box<long> b(0);                // add_twice(): 0 + 14
  Box<char> c;                   // 5, the constructor's own default
  Box<unsigned char> d(2);       // seed() only through add() in bump's body: 2 + 7
  Counter<unsigned> counter;     // first() only through the constructor's default
  Box<short> e(8);               // add_held(): 8 + held.get()
  return a.add() + int(b.add_twice()) + c.v + (d.bump(), int(d.v)) + int(counter.n) + e.add_held();
}
