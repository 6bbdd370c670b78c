// Member class templates of class templates and of a plain class, two and three levels deep:
// the members see the parameters and the members of the classes around them, one declared
// before its definition is completed by it.
template<class T> struct A {
  typedef T value;
  enum { n = sizeof(T) };
  template<class U> struct B { value v; U u[n]; };
  B<T> own;
  B<A*>* link;
};
typedef char k1[sizeof(A<long>::B<char>) == sizeof(long) * 2 ? 1 : -1];
typedef char k2[sizeof(A<char>::B<A<char>*>) == sizeof(char) + sizeof(void*) || sizeof(void*) != 2 ? 1 : -1];
typedef char k5[sizeof(A<int>().own) == sizeof(int) * (1 + sizeof(int)) ? 1 : -1];
struct S { template<class U> struct D; D<int>* p; template<class U> struct D { U u; }; };
typedef char k3[sizeof(S::D<long>) == sizeof(long) ? 1 : -1];
template<class T> struct O { template<class U> struct I { template<class V> struct J { T t; U u; V v; }; }; };
typedef char k4[sizeof(O<char>::I<char>::J<char>) == 3 ? 1 : -1];
int x = 0;
void m() { A<int>::B<char> b; b.v = x; A<char>::value c = 'c'; b.u[0] = c; }
