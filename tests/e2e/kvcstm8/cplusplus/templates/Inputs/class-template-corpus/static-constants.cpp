// Static constants computed from the parameters.
template<int N> struct C { static const int n = N * 2; char a[n]; enum { e = n + 1 }; char b[e]; };
// n is 6 and e is 7, so the two arrays take 13 bytes.
typedef char k[sizeof(C<3>) == 13 ? 1 : -1];
typedef char k2[C<4>::n == 8 && C<4>::e == 9 ? 1 : -1];
template<int N> struct X { char a[N]; };
template<class T> struct D { static const int s = sizeof(T) + 1; X<s> x; X<s> y; };
typedef char k3[sizeof(D<long>) == 2 * (sizeof(long) + 1) ? 1 : -1];
// The comparison is itself a constant: 200 makes big true and the bound 2, 3 makes it false and
// the bound 1.
template<int N> struct F { static const bool big = N > 100; char a[big ? 2 : 1]; };
typedef char k4[sizeof(F<200>) == 2 && sizeof(F<3>) == 1 ? 1 : -1];
