// A compile-time Fibonacci ended by a partial specialization chosen through a default.
template<int N, bool S = (N < 2)> struct Fib { enum { v = Fib<N-1>::v + Fib<N-2>::v }; };
template<int N> struct Fib<N, true> { enum { v = N }; };
typedef char k[Fib<20>::v == 6765 ? 1 : -1];
