/* Expansions whose invocation ends where the enclosing expansion ends: the macros of every
   level stay disabled for what the innermost one produces, and for nothing behind them. */
#define L0(x) (x)
#define L1(x) L0(x)
#define L2(x) L1(x)
#define L3(x) L2(x)
#define M1(x) M0(x)
#define M0(x) x M1
#define N2(x) N1(x)
#define N1(x) N0(x)
#define N0(x) N2 N1 N0 x
#define P(x) Q(x)
#define Q(x) P
#define O1 O0
#define O0(x) O1 x
#define R(x) S(x
#define S(x, y) R x y
#define T(x) T
#define U(x) T(x)(x)
L3(1) L3(L3(2)) M1(3) M1(4)(5) N2(6) N2(N2(7)) P(8)(9) O1(10)(11) R(12), 13) U(14) L3(
1) + L2(L1(L0(15)))
