// int and signed name one instance: the objects assign.
template<class T> struct A { T x; };
A<int> x;
A<signed> y;
void f() { x = y; y = x; }
