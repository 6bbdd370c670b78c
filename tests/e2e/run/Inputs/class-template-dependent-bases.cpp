/* Class templates derived from instances that depend on their parameters: each instance is
   derived from its own base instance (constructed first), a member type is named through the
   class's own template-id and through an intermediate base, members are reached through
   "this->", and a pointer converts to the base instance. main returns 7 * 100 + 4 * 10 + 1 +
   10 + 20 = 771 (0x0303); host g++ returns 3 (771 mod 256). */
template<class T> struct A {
  typedef T I;
  T x;
  A() : x(3) { }
  int get() { return int(x) + 1; }
};

template<class T> struct B : A<T> { };

template<class T> struct C : B<T> {
  typename C<T>::I v;
  typename B<T>::I w;
  int f() { return this->get() + int(this->x); }
};

int take(A<long>* p) { return p->get(); }

int main() {
  C<char> c;
  C<long> l;
  c.v = 10;
  l.w = 20;
  return c.f() * 100 + take(&l) * 10 + int(sizeof(c.v)) + c.v + int(l.w);
}
