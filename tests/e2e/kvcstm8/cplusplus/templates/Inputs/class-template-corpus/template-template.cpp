// A template template parameter stands for the class template passed to it, also when
// passed on to another template and with a default for the parameter after it.
template<class T> struct One { T x; };
template<class T> struct Two { T y[2]; };
template<template<class> class H, class E = long> struct Pair { H<E> h; H<char> c; };
template<template<class> class H> struct Wrap { Pair<H> p; typedef H<int> type; };
struct Plain { long x; char c; };
struct PlainTwo { short y[2]; char c[2]; };
Pair<One> po;
Wrap<Two> wt;
Wrap<One>::type oi;
typedef char one_size[sizeof(po) == sizeof(Plain) ? 1 : -1];
typedef char two_size[sizeof(Pair<Two, short>) == sizeof(PlainTwo) ? 1 : -1];
typedef char wrapped[sizeof(wt) == sizeof(Pair<Two>) ? 1 : -1];
long* lp = &po.h.x;
char* cp = &wt.p.c.y[1];
int* ip = &oi.x;
