// Member class templates named through a class that depends on the parameters, with "template":
// as a member's type, as a base, in a typedef; each instance names its own instance's member.
template<class T> struct A { template<class U> struct B { T t; U u; }; };
template<class T> struct C { typename A<T>::template B<char> b; };
template<class T> struct D : A<T>::template B<T> { T get() const { return this->u; } };
template<class T, class U> struct E { typedef typename A<T>::template B<U> type; type value; };
template<class T> struct F { typename A<T>::template B<T> x, y; void f() { x = y; } };
typedef char k1[sizeof(C<char>) == 2 ? 1 : -1];
typedef char k2[sizeof(D<int>) == 2 * sizeof(int) ? 1 : -1];
typedef char k3[sizeof(E<char, char>::type) == 2 ? 1 : -1];
// An empty list: the member template's parameter has a default.
template<class T> struct G { template<class U = T> struct H { U u; }; };
template<class T> struct I { typename G<T>::template H<> h; };
typedef char k4[sizeof(I<char>) == 1 && sizeof(I<int>) == sizeof(int) ? 1 : -1];
int use() {
  E<int, char>::type e; e.t = 1; e.u = 'c';
  A<int>::B<char> same = e;
  D<int> d; d.u = 3;
  F<long> f; f.f();
  return same.t + d.get();
}
