// expect: accept
struct B { typedef int T; }; struct D : B { using B::T; T t; };
