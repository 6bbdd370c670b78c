// expect: Pe277
struct S { friend int x; };
