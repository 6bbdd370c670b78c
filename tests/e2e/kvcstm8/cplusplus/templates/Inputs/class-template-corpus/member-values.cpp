// Member values named through a dependent class: T::size in bounds, arguments, defaults.
struct V { enum { size = 3 }; static const int count = 5; };
struct W { static const long size = 7; static const int count = 1; };
// For V the bounds are 3 and 5 + 3, 11 bytes together; for W they are 7 and 1 + 7, which makes 15.
template<class T> struct A { char a[T::size]; char b[T::count + T::size]; };
typedef char k1[sizeof(A<V>) == 11 ? 1 : -1];
typedef char k2[sizeof(A<W>) == 15 ? 1 : -1];
template<int N> struct X { char a[N]; };
// x and y have the same type, so B<V> takes 3 + 3 + 5 bytes.
template<class T> struct B { X<T::size> x; X<T::size> y; X<T::count> z; };
typedef char k3[sizeof(B<V>) == 11 ? 1 : -1];
template<class T, int N = T::size> struct C { char a[N]; };
typedef char k4[sizeof(C<V>) == 3 ? 1 : -1];
template<class T> struct D { enum { twice = 2 * T::size }; };
typedef char k5[D<W>::twice == 14 ? 1 : -1];
