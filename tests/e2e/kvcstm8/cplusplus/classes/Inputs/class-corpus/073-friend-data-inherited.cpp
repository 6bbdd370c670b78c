// expect: Pe298
struct B { int x; }; struct S : B { friend int x; };
