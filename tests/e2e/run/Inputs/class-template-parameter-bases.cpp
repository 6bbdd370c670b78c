/* A class template derived from its type parameter: the instance's base is the argument,
   constructed first; its members are reached through "this->" and through the parameter
   (a static member function, an enumerator in a member initializer, a member function named
   with "T::"), and a pointer converts to the argument's class. main returns
   (4 * 10 + 6 + 4 + 5) + 3 * 100 = 355 (0x0163); host g++ returns 99 (355 mod 256). */
struct A {
  int a;
  A() : a(7) { }
  int get() const { return a + 1; }
  static int twice(int x) { return 2 * x; }
  enum { K = 5 };
};

template<class T> struct C : T {
  int own;
  C() : T(), own(T::K) { }
  int f() { return this->get() * 10 + T::twice(this->a) + T::get() + own; }
};

int take(A* p) { return p->a; }

int main() {
  C<A> c;
  c.a = 3;
  return c.f() + take(&c) * 100;
}
