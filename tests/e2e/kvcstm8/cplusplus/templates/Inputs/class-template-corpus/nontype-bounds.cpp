// sizeof(T), N + 1 and N * sizeof(T) in bounds and in other instances' arguments.
template<class T, int N> struct Ar { T a[N + 1]; char b[N * sizeof(T)]; char c[sizeof(T)]; };
typedef char k1[sizeof(Ar<long, 2>) == 3 * sizeof(long) + 2 * sizeof(long) + sizeof(long) ? 1 : -1];
template<int N> struct X { char a[N]; };
template<class T, int N> struct Y { X<N + 1> x; X<N * sizeof(T)> y; X<sizeof(T)> z; };
typedef char k2[sizeof(Y<int, 3>) == 4 + 3 * sizeof(int) + sizeof(int) ? 1 : -1];
