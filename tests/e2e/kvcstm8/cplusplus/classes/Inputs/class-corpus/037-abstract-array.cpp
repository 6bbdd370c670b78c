// expect: Pe604
struct A { virtual void f() = 0; }; A arr[2];
