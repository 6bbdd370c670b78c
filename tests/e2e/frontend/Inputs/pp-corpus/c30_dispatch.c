/* Counting arguments to pick a macro by pasting. */
#define NARGS(...) NARGS_(__VA_ARGS__, 5, 4, 3, 2, 1, 0)
#define NARGS_(_1, _2, _3, _4, _5, n, ...) n
#define OVERLOAD(name, n) name ## n
#define XOVERLOAD(name, n) OVERLOAD(name, n)
#define SUM(...) XOVERLOAD(SUM, NARGS(__VA_ARGS__))(__VA_ARGS__)
#define SUM1(a) (a)
#define SUM2(a, b) (a + b)
#define SUM3(a, b, c) (a + b + c)
SUM(1) SUM(1, 2) SUM(1, 2, 3)
