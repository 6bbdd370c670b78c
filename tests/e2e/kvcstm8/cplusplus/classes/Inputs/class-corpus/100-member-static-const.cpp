// expect: Pe1667
struct S { static int f() const; };
