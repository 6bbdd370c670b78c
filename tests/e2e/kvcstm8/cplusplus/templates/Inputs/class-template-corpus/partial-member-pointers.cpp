// Pointers to members, the class deduced too.
struct S { int m; long n; };
template<class T> struct M { char a[1]; };
template<class T, class C> struct M<T C::*> { C c; T t; };
struct Plain { S c; int t; };
typedef char m1[sizeof(M<int S::*>) == sizeof(Plain) ? 1 : -1];
typedef char m2[sizeof(M<int*>) == 1 ? 1 : -1];
