// expect: Pe258
struct S { int x; static int f() { return this->x; } };
