// Partial specializations of member class templates, one naming the enclosing template's
// parameter in its arguments: each instance of the enclosing template chooses among its own.
template<class T> struct A {
  template<class U, class V = T> struct B { enum { kind = 0 }; U u; };
  template<class U> struct B<U*, T> { enum { kind = 1 }; T t; U u; };
  template<class U> struct B<U, U> { enum { kind = 2 }; };
};
typedef char k1[A<int>::B<char>::kind == 0 ? 1 : -1];
typedef char k2[A<int>::B<char*>::kind == 1 ? 1 : -1];
typedef char k3[A<int>::B<long*, long>::kind == 0 ? 1 : -1];
typedef char k4[A<int>::B<long, long>::kind == 2 ? 1 : -1];
typedef char k5[sizeof(A<char>::B<char*>) == 2 ? 1 : -1];
struct S { template<class U> struct C { enum { v = 0 }; }; template<class U> struct C<const U> { enum { v = 1 }; }; };
typedef char k6[S::C<const int>::v == 1 && S::C<int>::v == 0 ? 1 : -1];
